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
    Pose pose{transform.Position(), transform.Rotation(), transform.LossyScale()};
    if (collider.keptBody != kInvalidBodyId) {
        auto found = bodies.find(collider.keptBody);
        const BodyDesc* made = found != bodies.end() ? &found->second.desc : nullptr;
        if (made != nullptr && made->shape == collider.shape &&
            made->isTrigger == collider.isTrigger && made->layer == collider.layer &&
            made->swept == collider.swept) {
            collider.body = collider.keptBody;
            collider.keptBody = kInvalidBodyId;
            found->second.enabled = true;
            Enlist(collider.body, found->second);
            collisions->SetBodyEnabled(collider.body, true, pose);
            return;
        }
        // Changed while it was disabled: a new body of the new kind.
        Release(collider);
    }
    BodyDesc desc{collider.shape, collider.isTrigger, collider.layer, collider.swept, 0};
    collider.body = collisions->AddBody(desc, pose);
    Entry& entry = bodies[collider.body];
    entry = Entry{Handle<Collider>(collider), std::move(desc), true, -1};
    Enlist(collider.body, entry);
}

void PhysicsSystem::Remove(Collider& collider)
{
    if (collider.body == kInvalidBodyId)
        return;
    auto found = bodies.find(collider.body);
    if (found != bodies.end()) {
        found->second.enabled = false;
        Delist(found->second);
    }
    collisions->SetBodyEnabled(collider.body, false, Pose{});
    collider.keptBody = collider.body;
    collider.body = kInvalidBodyId;
}

void PhysicsSystem::Release(Collider& collider)
{
    for (BodyId* held : {&collider.body, &collider.keptBody}) {
        if (*held == kInvalidBodyId)
            continue;
        // An id from another physics system (the collider outlived the one that made it) is
        // only forgotten.
        if (auto found = bodies.find(*held); found != bodies.end()) {
            collisions->RemoveBody(*held);
            Delist(found->second);
            bodies.erase(found);
        }
        *held = kInvalidBodyId;
    }
}

void PhysicsSystem::Enlist(BodyId body, Entry& entry)
{
    entry.slot = static_cast<int>(enabledBodies.size());
    enabledBodies.emplace_back(body, entry.collider);
}

void PhysicsSystem::Delist(Entry& entry)
{
    if (entry.slot < 0)
        return;
    auto slot = static_cast<std::size_t>(entry.slot);
    if (slot + 1 != enabledBodies.size()) {
        enabledBodies[slot] = enabledBodies.back();
        bodies.at(enabledBodies[slot].first).slot = entry.slot;
    }
    enabledBodies.pop_back();
    entry.slot = -1;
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
    for (const auto& [body, handle] : enabledBodies)
        if (Collider* collider = handle.Get())
            Sync(*collider);
    events.clear();
    collisions->DetectContacts(events);
    for (const ContactEvent& event : events) {
        // A hook earlier in this step may have destroyed or disabled either side, or added a
        // collider (which may move the map's entries), so both sides are looked up each time.
        auto live = [this](BodyId body) -> Collider* {
            auto found = bodies.find(body);
            if (found == bodies.end() || !found->second.enabled)
                return nullptr;
            Collider* collider = found->second.collider.Get();
            return collider != nullptr && collider->Body() == body ? collider : nullptr;
        };
        Collider* first = live(event.a);
        Collider* second = live(event.b);
        if (first == nullptr || second == nullptr)
            continue;
        Raise(*first, *second, event.point, event.isTrigger);
        first = live(event.a);
        second = live(event.b);
        if (first != nullptr && second != nullptr)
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
    if (it == bodies.end() || it->second.collider.Get() == nullptr)
        return std::nullopt;
    return PhysicsRayHit{it->second.collider.Get(), hit->point,
                         hit->fraction * glm::length(to - from)};
}

}  // namespace spinshot
