// Names the muzzle point and the animation state machine of one tank model. Sits on every
// tank model; the tank selection hands the shown model's turret to the shooter.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace spinshot {

class TankTurret final : public Component
{
public:
    Handle<GameObject> muzzle;   // projectiles appear at its world position
    Handle<Animator> animation;  // the model's animations; has the trigger "attack"
};

}  // namespace spinshot
