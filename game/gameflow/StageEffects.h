// How the stage answers what happens in play: a painting hit flashes white and pops, a failed
// shot flashes red on what it met and shakes the camera, a cleared tier flashes and bursts in
// the theme's colours with a small shake, the stage's last tier with a bigger burst and shake.
// It also keeps the placement of the shot's ring effect on the stage being played. Bullet and
// GameController tell it what happened; the scene builder sets its fields.
#pragma once

#include "engine/core/Handle.h"
#include "game/core/Singleton.h"
#include "game/gameflow/CameraShake.h"
#include "game/tower/HitFlash.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace spinshot {

class ParticleSystem;
class Transform;

class StageEffects final : public Singleton<StageEffects>
{
public:
    // A world-space emitter that does not play by itself, and the particles it emits at once;
    // a burst is a few of them, moved to where it happens and emitted together, so that no
    // burst spawns anything.
    struct Emission
    {
        Handle<ParticleSystem> emitter;
        int count = 0;
    };
    using Burst = std::vector<Emission>;

    Handle<HitFlash> flash;
    Handle<CameraShake> shake;
    HitFlash::Look hitLook;
    HitFlash::Look failLook;
    HitFlash::Look tierLook;
    CameraShake::Strength failShake;
    CameraShake::Strength tierShake;
    CameraShake::Strength stageShake;
    Burst hitBurst;    // where a shot paints, beside the shot's own burst
    Burst tierBurst;   // at the cleared tier
    Burst stageBurst;  // at the stage's last tier, as well as the tier's burst
    // The stored placement of the shot's ring effect, which every hit spawns; each stage puts
    // it on its tower's axis at the firing height, where the player looks.
    std::shared_ptr<glm::vec3> effectPlacement;
    float firingHeight = 0.3f;  // above the road, world units: the active tier's centre

    // A shot painted `segment`, where it was at the contact.
    void SegmentHit(GameObject& segment, const glm::vec3& at);
    // A shot met a wall or a painted segment: `hit` is the object it touched.
    void ShotFailed(GameObject& hit);
    // A tier's hits reached their target and its segments took the paint.
    void TierCleared(GameObject& tier, bool lastOfStage);
    // The stage at this tower is set up.
    void StageSetUp(const Transform& tower);

private:
    void Emit(const Burst& burst, const glm::vec3& at);
    void Shake(const CameraShake::Strength& strength);
};

}  // namespace spinshot
