#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace spinshot {

void Collider::OnEnable()
{
    if (PhysicsSystem* physics = GetWorld().Service<PhysicsSystem>())
        physics->Add(*this);
}

void Collider::OnDisable()
{
    if (PhysicsSystem* physics = GetWorld().Service<PhysicsSystem>())
        physics->Remove(*this);
}

void Collider::OnDestroy()
{
    if (PhysicsSystem* physics = GetWorld().Service<PhysicsSystem>())
        physics->Release(*this);
}

}  // namespace spinshot
