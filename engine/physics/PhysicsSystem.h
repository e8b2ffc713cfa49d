// Connects colliders to the collision world: after each fixed step's FixedUpdate it copies
// every collider's world pose into the world, finds the pairs that newly touch and raises
// the contact hooks on both sides. Created once by the platform layer or a test fixture.
#pragma once

#include "engine/core/Handle.h"
#include "engine/physics/CollisionWorld.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace spinshot {

class Collider;
class World;

struct PhysicsRayHit
{
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

class PhysicsSystem
{
public:
    // Registers itself as the world's physics service and hooks into the fixed step.
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem();
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    CollisionWorld& Collisions() { return *collisions; }
    void Add(Collider& collider);
    void Remove(Collider& collider);
    // Sync, detect, dispatch; the frame loop calls it after each fixed step.
    void Step();
    // Nearest collider along the segment, triggers excluded.
    std::optional<PhysicsRayHit> RayCast(const glm::vec3& from, const glm::vec3& to,
                                         std::uint32_t layerMask = kAllLayers) const;

private:
    void Sync(Collider& collider);

    World* world;
    std::unique_ptr<CollisionWorld> collisions;
    std::unordered_map<BodyId, Handle<Collider>> bodies;
    std::vector<ContactEvent> events;
};

}  // namespace spinshot
