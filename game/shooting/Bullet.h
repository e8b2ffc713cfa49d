// The projectile's judgement of its first contact: a wall ("Lose") fails the attempt; a
// segment already showing the paint colour fails and blinks; any other segment is painted and
// counted. A shot that outlived the moment it was fired for, or that meets a cleared tier,
// does neither. Then it leaves two short effects and removes itself. Called by the physics
// step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"

namespace spinshot {

class Bullet final : public Component
{
public:
    // Below this squared colour distance (1e-5 squared in single precision) a segment counts
    // as painted.
    static constexpr float kSameColorDistanceSquared = 9.99999944e-11f;

    MaterialRef paintMaterial;  // paints segments; its colour is the painted colour
    MaterialRef failMaterial;   // handed to Flash of the wall or segment after a failed hit
    Template hitEffect;         // spawned where the projectile is at the contact, not turned
    Template effect;            // spawned at the placement its recipe gives
    // GameController's ShotRound when the shooter fired it: a projectile still in flight when
    // its tier clears, its stage or level completes or the offer opens lands without effect.
    int shotRound = 0;

    void OnCollisionEnter(const Collision& collision) override;

private:
    void Judge(GameObject& touched);
    void SpawnEffects();

    bool hasHit = false;
};

}  // namespace spinshot
