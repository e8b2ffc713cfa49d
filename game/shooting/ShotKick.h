// The look of a shot at the tank: a flash and a spray of sparks at the muzzle, and the whole
// tank model kicked back along its length, easing back to where it stood. ShootingPlayer calls
// Play at every shot; the emitters are reused for every shot, so a shot spawns nothing here.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace spinshot {

class ParticleSystem;
class TankTurret;

class ShotKick final : public Component
{
public:
    // World-space emitters that do not play by themselves; each shot moves them to the
    // muzzle, turned so that their up axis points along the shot, and emits.
    Handle<ParticleSystem> flash;
    Handle<ParticleSystem> sparks;
    int flashCount = 2;
    int sparkCount = 6;
    float recoilDistance = 0.12f;  // world units the model is kicked back
    float recoilSeconds = 0.2f;    // game seconds from the shot back to rest

    // The shot left `turret`'s muzzle flying along `shotRotation`'s forward.
    void Play(TankTurret& turret, const glm::quat& shotRotation);
    bool IsKicking() const { return model.Get() != nullptr; }
    // The kick's offset from where the model rests, in its parent's frame.
    glm::vec3 KickOffset() const { return offset; }

    void Update() override;

private:
    void Emit(ParticleSystem* emitter, int count, const glm::vec3& at, const glm::quat& facing);
    void ShowKick();

    Handle<GameObject> model;
    glm::vec3 restPosition{0.0f};
    glm::vec3 offset{0.0f};
    float ageSeconds = 0.0f;
};

}  // namespace spinshot
