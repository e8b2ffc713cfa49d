#include "engine/physics/bullet/BulletCollisionWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/bullet/BulletMemory.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace spinshot {

namespace {

// Contact points closer than this count as touching; Bullet keeps points a little apart too.
constexpr btScalar kTouchMargin = 0.001f;
// Bullet rounds a hull outward by its margin; small, so a hull reads close to its points.
constexpr btScalar kHullMargin = 0.005f;
// Smallest size or scale a shape is given when scene code asks for zero or less.
constexpr float kMinExtent = 0.001f;

// Poses come only from SetPose and AddBody, which refresh the moved body's bounds, so the
// per-step pass over every body's bounds is skipped.
class PoseDrivenCollisionWorld final : public btCollisionWorld
{
public:
    using btCollisionWorld::btCollisionWorld;
    void updateAabbs() override {}
};

class LayerRayCallback final : public btCollisionWorld::ClosestRayResultCallback
{
public:
    LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask,
                     bool withTriggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), includeTriggers(withTriggers)
    {}

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask) == 0)
            return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return includeTriggers || object->hasContactResponse();
    }

private:
    std::uint32_t layerMask;
    bool includeTriggers;
};

btVector3 ToBullet(glm::vec3 v)
{
    return {v.x, v.y, v.z};
}

glm::vec3 ToGlm(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

btTransform ToBullet(const Pose& pose)
{
    const glm::quat& q = pose.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(pose.position));
}

std::uint64_t PairKey(BodyId first, BodyId second)
{
    return (std::uint64_t{std::min(first, second)} << 32) | std::max(first, second);
}

int LayerBit(std::uint32_t layer)
{
    return static_cast<int>(1u << layer);
}

bool IsFinite(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float AtLeastMin(float size)
{
    return std::isfinite(size) && size > kMinExtent ? size : kMinExtent;
}

}  // namespace

// Reports every body the path crosses, not only the nearest, by never lowering the closest
// fraction that Bullet prunes against.
class BulletCollisionWorld::PathCallback final : public btCollisionWorld::ConvexResultCallback
{
public:
    PathCallback(BulletCollisionWorld& world, const Body& mover) : owner(world), body(mover)
    {
        m_collisionFilterGroup = LayerBit(mover.layer);
        m_collisionFilterMask = static_cast<int>(world.layerMasks[mover.layer]);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return proxy->m_clientObject != body.object.get() &&
               ConvexResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override
    {
        // Bullet fills m_hitPointLocal in world space for sweeps.
        owner.AddTouch(body,
                       *static_cast<const Body*>(result.m_hitCollisionObject->getUserPointer()),
                       result.m_hitFraction, ToGlm(result.m_hitPointLocal));
        return m_closestHitFraction;
    }

private:
    BulletCollisionWorld& owner;
    const Body& body;
};

BulletCollisionWorld::BulletCollisionWorld()
    : configuration((BulletMemory::Install(), std::make_unique<btDefaultCollisionConfiguration>())),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      world(std::make_unique<PoseDrivenCollisionWorld>(dispatcher.get(), broadphase.get(),
                                                       configuration.get()))
{
    layerMasks.fill(kAllLayers);
    // Pairs are found once per step rather than at each new body: a tall tower adds its segments
    // one by one into a tree not yet balanced, and pairing each at once made building it
    // quadratic (level 2000's first tower took over a second).
    broadphase->m_deferedcollide = true;
}

BulletCollisionWorld::~BulletCollisionWorld()
{
    // The world reads its objects while it is torn down, so they leave it first.
    for (auto& [id, body] : bodies)
        if (body->enabled)
            world->removeCollisionObject(body->object.get());
}

BodyId BulletCollisionWorld::AddBody(const BodyDesc& desc, const Pose& pose)
{
    auto body = std::make_unique<Body>();
    body->id = nextId++;
    body->kind = desc.shape.kind;
    body->layer = desc.layer;
    if (desc.layer >= kLayerCount) {
        if (!warnedBadLayer)
            Log::Warning("Collision layer {} is out of 0..31; the body goes to layer 0",
                         desc.layer);
        warnedBadLayer = true;
        body->layer = 0;
    }
    body->isTrigger = desc.isTrigger;
    body->swept = desc.swept;
    body->userData = desc.userData;
    body->shape = MakeShape(desc.shape);

    body->object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *body->object;
    object.setCollisionShape(body->shape.get());
    object.setUserPointer(body.get());
    // Poses are set from outside every step, never simulated, so the body is kinematic and
    // never goes to sleep (a sleeping pair would stop being checked).
    int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (desc.isTrigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    object.forceActivationState(DISABLE_DEACTIVATION);

    // The default pose's unit scale matches the fresh shape, so ApplyPose sets only what differs.
    ApplyPose(*body, IsUsablePose(pose) ? pose : Pose{});
    body->sweepFrom = object.getWorldTransform();

    world->addCollisionObject(&object, LayerBit(body->layer),
                              static_cast<int>(layerMasks[body->layer]));
    // Widens the bounds by Bullet's contact threshold, as every later pose change does.
    world->updateSingleAabb(&object);
    if (body->swept)
        sweptBodies.push_back(body.get());
    const BodyId id = body->id;
    bodies.emplace(id, std::move(body));
    return id;
}

void BulletCollisionWorld::RemoveBody(BodyId id)
{
    Body* body = Find(id);
    if (body == nullptr)
        return;
    if (body->enabled)
        world->removeCollisionObject(body->object.get());
    std::erase(sweptBodies, body);
    ForgetTouches(id);
    bodies.erase(id);
}

void BulletCollisionWorld::ForgetTouches(BodyId id)
{
    std::erase_if(touchingBefore, [id](std::uint64_t key) {
        return static_cast<BodyId>(key >> 32) == id || static_cast<BodyId>(key) == id;
    });
}

void BulletCollisionWorld::SetBodyEnabled(BodyId id, bool enabled, const Pose& pose)
{
    Body* found = Find(id);
    if (found == nullptr || found->enabled == enabled)
        return;
    Body& body = *found;
    body.enabled = enabled;
    if (!enabled) {
        // Out of Bullet's world, where its bounds would be walked at every step, but with its
        // shape and object kept: coming back costs Bullet only its broadphase entry.
        world->removeCollisionObject(body.object.get());
        ForgetTouches(id);
        return;
    }
    if (IsUsablePose(pose))
        ApplyPose(body, pose);
    world->addCollisionObject(body.object.get(), LayerBit(body.layer),
                              static_cast<int>(layerMasks[body.layer]));
    world->updateSingleAabb(body.object.get());
    body.sweepFrom = body.object->getWorldTransform();
}

void BulletCollisionWorld::SetPose(BodyId id, const Pose& pose)
{
    Body* found = Find(id);
    if (found == nullptr)
        return;
    Body& body = *found;
    if (pose.position == body.pose.position && pose.rotation == body.pose.rotation &&
        pose.scale == body.pose.scale)
        return;
    if (!IsUsablePose(pose))
        return;
    const bool rescaled = pose.scale != body.pose.scale;
    ApplyPose(body, pose);
    if (!body.enabled)
        return;  // out of Bullet's world: its bounds are worked out when it comes back
    world->updateSingleAabb(body.object.get());
    // Kept contact points follow the pose but not the shape: a shrunk body would go on
    // touching through them, so its pairs start afresh.
    if (rescaled)
        broadphase->getOverlappingPairCache()->cleanProxyFromPairs(
            body.object->getBroadphaseHandle(), dispatcher.get());
}

void BulletCollisionWorld::SetLayerCollision(std::uint32_t layerA, std::uint32_t layerB,
                                             bool collides)
{
    if (layerA >= kLayerCount || layerB >= kLayerCount) {
        if (!warnedBadLayer)
            Log::Warning("Collision layers {} and {} must both be in 0..31; nothing changed",
                         layerA, layerB);
        warnedBadLayer = true;
        return;
    }
    if (collides) {
        layerMasks[layerA] |= 1u << layerB;
        layerMasks[layerB] |= 1u << layerA;
    } else {
        layerMasks[layerA] &= ~(1u << layerB);
        layerMasks[layerB] &= ~(1u << layerA);
    }
    // Bullet filters pairs only when they are found, so the bodies on either layer are put
    // back into the broadphase: that drops pairs now filtered out and finds ones let in.
    for (auto& [id, body] : bodies) {
        if ((body->layer != layerA && body->layer != layerB) || !body->enabled)
            continue;
        btBroadphaseProxy* proxy = body->object->getBroadphaseHandle();
        proxy->m_collisionFilterMask = static_cast<int>(layerMasks[body->layer]);
        world->refreshBroadphaseProxy(body->object.get());
        world->updateSingleAabb(body->object.get());
    }
}

void BulletCollisionWorld::DetectContacts(std::vector<ContactEvent>& newContacts)
{
    touches.clear();
    world->performDiscreteCollisionDetection();
    CollectManifoldTouches();
    for (Body* body : sweptBodies) {
        if (!body->enabled)
            continue;
        const btTransform& now = body->object->getWorldTransform();
        if (now.getOrigin() != body->sweepFrom.getOrigin())
            CollectSweptTouches(*body);
        body->sweepFrom = now;
    }

    // One touch per pair, the earliest along the step.
    std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
        return x.pairKey != y.pairKey ? x.pairKey < y.pairKey : x.stepFraction < y.stepFraction;
    });
    touchingNow.clear();
    entering.clear();
    for (const Touch& touch : touches) {
        if (!touchingNow.empty() && touchingNow.back() == touch.pairKey)
            continue;
        touchingNow.push_back(touch.pairKey);
        if (!std::binary_search(touchingBefore.begin(), touchingBefore.end(), touch.pairKey))
            entering.push_back(touch);
    }
    std::swap(touchingBefore, touchingNow);

    std::stable_sort(entering.begin(), entering.end(), [](const Touch& x, const Touch& y) {
        return x.stepFraction < y.stepFraction;
    });
    for (const Touch& touch : entering)
        newContacts.push_back({static_cast<BodyId>(touch.pairKey >> 32),
                               static_cast<BodyId>(touch.pairKey), touch.isTrigger, touch.point});
}

std::uint64_t BulletCollisionWorld::UserData(BodyId id) const
{
    const Body* body = Find(id);
    return body != nullptr ? body->userData : 0;
}

std::optional<RayHit> BulletCollisionWorld::RayCast(glm::vec3 from, glm::vec3 to,
                                                    std::uint32_t layerMask,
                                                    bool includeTriggers) const
{
    if (from == to || layerMask == 0 || !IsFinite(from) || !IsFinite(to))
        return std::nullopt;
    LayerRayCallback callback(ToBullet(from), ToBullet(to), layerMask, includeTriggers);
    world->rayTest(ToBullet(from), ToBullet(to), callback);
    if (!callback.hasHit())
        return std::nullopt;
    const auto* body = static_cast<const Body*>(callback.m_collisionObject->getUserPointer());
    return RayHit{body->id, ToGlm(callback.m_hitPointWorld), callback.m_closestHitFraction};
}

BulletCollisionWorld::Body* BulletCollisionWorld::Find(BodyId id) const
{
    auto found = bodies.find(id);
    assert(found != bodies.end() && "body id was never added to this world or already removed");
    return found != bodies.end() ? found->second.get() : nullptr;
}

std::unique_ptr<btConvexShape> BulletCollisionWorld::MakeShape(const CollisionShape& shape)
{
    bool bad = false;
    auto checked = [&bad](float size) {
        bad = bad || !(std::isfinite(size) && size > 0.0f);
        return AtLeastMin(size);
    };
    std::unique_ptr<btConvexShape> made;
    switch (shape.kind) {
    case CollisionShape::Kind::Box: {
        const glm::vec3& h = shape.halfExtents;
        made = std::make_unique<btBoxShape>(btVector3(checked(h.x), checked(h.y), checked(h.z)));
        break;
    }
    case CollisionShape::Kind::Sphere:
        made = std::make_unique<btSphereShape>(checked(shape.radius));
        break;
    case CollisionShape::Kind::Capsule: {
        const bool badHeight = !(std::isfinite(shape.height) && shape.height >= 0.0f);
        bad = bad || badHeight;
        made = std::make_unique<btCapsuleShape>(checked(shape.radius),
                                                badHeight ? 0.0f : shape.height);
        break;
    }
    case CollisionShape::Kind::ConvexHull: {
        auto hull = std::make_unique<btConvexHullShape>();
        for (glm::vec3 point : shape.points) {
            if (IsFinite(point))
                hull->addPoint(ToBullet(point), false);
            else
                bad = true;
        }
        if (hull->getNumPoints() == 0) {
            bad = true;
            hull->addPoint(btVector3(0, 0, 0), false);
        }
        hull->setMargin(kHullMargin);
        hull->recalcLocalAabb();
        made = std::move(hull);
        break;
    }
    }
    if (bad && !warnedBadShape)
        Log::Warning("Collision shape has a size that is not a positive number or no usable "
                     "hull point; it is made as small as {}",
                     kMinExtent);
    warnedBadShape = warnedBadShape || bad;
    return made;
}

void BulletCollisionWorld::ApplyPose(Body& body, const Pose& pose)
{
    if (pose.scale != body.pose.scale) {
        const glm::vec3 s(AtLeastMin(std::abs(pose.scale.x)), AtLeastMin(std::abs(pose.scale.y)),
                          AtLeastMin(std::abs(pose.scale.z)));
        // Bullet scales the radius of a sphere or a capsule by x alone; the largest
        // axis keeps the round part covering the scaled object.
        btVector3 scaling(s.x, s.y, s.z);
        if (body.kind == CollisionShape::Kind::Sphere) {
            const float largest = std::max({s.x, s.y, s.z});
            scaling.setValue(largest, largest, largest);
        } else if (body.kind == CollisionShape::Kind::Capsule) {
            const float round = std::max(s.x, s.z);
            scaling.setValue(round, s.y, round);
        }
        body.shape->setLocalScaling(scaling);
    }
    body.object->setWorldTransform(ToBullet(pose));
    body.pose = pose;
}

bool BulletCollisionWorld::IsUsablePose(const Pose& pose)
{
    const glm::quat& q = pose.rotation;
    const bool usable = IsFinite(pose.position) && IsFinite(pose.scale) && std::isfinite(q.w) &&
                        IsFinite(glm::vec3(q.x, q.y, q.z)) && glm::dot(q, q) > 1e-12f;
    if (!usable && !warnedBadPose)
        Log::Warning("Collision pose has a value that is not a number or a zero rotation; "
                     "the body keeps its previous pose");
    warnedBadPose = warnedBadPose || !usable;
    return usable;
}

void BulletCollisionWorld::CollectManifoldTouches()
{
    const int manifoldCount = dispatcher->getNumManifolds();
    for (int i = 0; i < manifoldCount; ++i) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        int closest = -1;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btScalar distance = manifold->getContactPoint(p).getDistance();
            if (distance <= kTouchMargin &&
                (closest < 0 || distance < manifold->getContactPoint(closest).getDistance()))
                closest = p;
        }
        if (closest < 0)
            continue;
        const btManifoldPoint& point = manifold->getContactPoint(closest);
        const auto* first = static_cast<const Body*>(manifold->getBody0()->getUserPointer());
        const auto* second = static_cast<const Body*>(manifold->getBody1()->getUserPointer());
        AddTouch(*first, *second, 1.0f,
                 ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f));
    }
}

void BulletCollisionWorld::CollectSweptTouches(const Body& body)
{
    PathCallback callback(*this, body);
    world->convexSweepTest(body.shape.get(), body.sweepFrom, body.object->getWorldTransform(),
                           callback);
}

void BulletCollisionWorld::AddTouch(const Body& first, const Body& second, float stepFraction,
                                    glm::vec3 point)
{
    touches.push_back(
        {PairKey(first.id, second.id), stepFraction, first.isTrigger || second.isTrigger, point});
}

}  // namespace spinshot
