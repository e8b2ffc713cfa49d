#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Collision.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionWorldFactory.h"

#include <glm/glm.hpp>

namespace spinshot {

PhysicsSystem::PhysicsSystem(World& world) : world(&world), collisions(CreateBulletCollisionWorld())
{
    world.SetService<PhysicsSystem>(this);
    world.AddFrameHook(FramePhase::AfterFixedStep, [this] {
        if (this->world->Service<PhysicsSystem>() == this)
            Step();
    });
    events.reserve(64);
}

PhysicsSystem::~PhysicsSystem()
{
    if (world->Service<PhysicsSystem>() == this)
        world->SetService<PhysicsSystem>(nullptr);
}

void PhysicsSystem::Add(Collider& collider)
{
    if (collider.body != kInvalidBodyId)
        return;
    Transform& transform = collider.GetTransform();
    BodyDesc desc{collider.shape, collider.isTrigger, collider.layer, collider.swept, 0};
    Pose pose{transform.Position(), transform.Rotation(), transform.LossyScale()};
    collider.body = collisions->AddBody(desc, pose);
    bodies[collider.body] = Handle<Collider>(collider);
}

void PhysicsSystem::Remove(Collider& collider)
{
    if (collider.body == kInvalidBodyId)
        return;
    collisions->RemoveBody(collider.body);
    bodies.erase(collider.body);
    collider.body = kInvalidBodyId;
}

void PhysicsSystem::Sync(Collider& collider)
{
    Transform& transform = collider.GetTransform();
    collisions->SetPose(collider.body,
                        Pose{transform.Position(), transform.Rotation(), transform.LossyScale()});
}

namespace {

void Raise(Collider& self, Collider& other, const glm::vec3& point, bool trigger)
{
    Collision collision{&other.GetGameObject(), &other, point};
    const auto& components = self.GetGameObject().Components();
    // Index loop: a hook may add components to its own object.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (!component.IsActiveAndEnabled())
            continue;
        if (trigger)
            component.OnTriggerEnter(collision);
        else
            component.OnCollisionEnter(collision);
    }
}

}  // namespace

void PhysicsSystem::Step()
{
    for (auto& [body, handle] : bodies)
        if (Collider* collider = handle.Get())
            Sync(*collider);
    events.clear();
    collisions->DetectContacts(events);
    for (const ContactEvent& event : events) {
        // A hook earlier in this step may have destroyed or disabled either side.
        auto a = bodies.find(event.a);
        auto b = bodies.find(event.b);
        if (a == bodies.end() || b == bodies.end())
            continue;
        Collider* first = a->second.Get();
        Collider* second = b->second.Get();
        if (first == nullptr || second == nullptr)
            continue;
        Raise(*first, *second, event.point, event.isTrigger);
        if (a->second.Get() != nullptr && b->second.Get() != nullptr && second->Body() == event.b &&
            first->Body() == event.a)
            Raise(*second, *first, event.point, event.isTrigger);
    }
}

std::optional<PhysicsRayHit> PhysicsSystem::RayCast(const glm::vec3& from, const glm::vec3& to,
                                                    std::uint32_t layerMask) const
{
    std::optional<RayHit> hit = collisions->RayCast(from, to, layerMask, false);
    if (!hit)
        return std::nullopt;
    auto it = bodies.find(hit->body);
    if (it == bodies.end() || it->second.Get() == nullptr)
        return std::nullopt;
    return PhysicsRayHit{it->second.Get(), hit->point, hit->fraction * glm::length(to - from)};
}

}  // namespace spinshot
