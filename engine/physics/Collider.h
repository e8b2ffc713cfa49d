// Puts its object's shape into the collision world while the component is enabled and its
// object active; leaves the world's contacts and casts at once when disabled, deactivated or
// destroyed (a disabled one keeps its body for its return, a destroyed one frees it). Contacts
// reach every component of the object through OnCollisionEnter / OnTriggerEnter.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/CollisionWorld.h"

namespace spinshot {

class Collider final : public Component
{
public:
    CollisionShape shape;
    bool isTrigger = false;
    std::uint32_t layer = 0;
    bool swept = false;  // fast mover: the path between two fixed steps is checked too

    // The body while the collider is in the collision world; kInvalidBodyId otherwise.
    BodyId Body() const { return body; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsSystem;
    BodyId body = kInvalidBodyId;
    BodyId keptBody = kInvalidBodyId;  // out of the world while disabled, kept for its return
};

}  // namespace spinshot
