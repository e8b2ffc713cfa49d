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
    // Puts an enabled collider into the collision world; one that was there before and keeps
    // its shape, layer and kind comes back without allocating.
    void Add(Collider& collider);
    // Takes a disabled collider out of contacts and casts, keeping its body for its return.
    void Remove(Collider& collider);
    // Frees a destroyed collider's body.
    void Release(Collider& collider);
    // Sync, detect, dispatch; the frame loop calls it after each fixed step.
    void Step();
    // Nearest collider along the segment, triggers excluded.
    std::optional<PhysicsRayHit> RayCast(const glm::vec3& from, const glm::vec3& to,
                                         std::uint32_t layerMask = kAllLayers) const;

private:
    void Sync(Collider& collider);

    World* world;
    std::unique_ptr<CollisionWorld> collisions;
    struct Entry
    {
        Handle<Collider> collider;
        BodyDesc desc;        // as the body was made
        bool enabled = true;  // false: kept for the collider's return, out of every step
        int slot = -1;        // in `enabled` while enabled
    };
    void Enlist(BodyId body, Entry& entry);
    void Delist(Entry& entry);

    std::unordered_map<BodyId, Entry> bodies;
    // The enabled bodies, which each step poses: a tall tower's tiers out of reach cost
    // nothing there. Any order.
    std::vector<std::pair<BodyId, Handle<Collider>>> enabledBodies;
    std::vector<ContactEvent> events;
};

}  // namespace spinshot
