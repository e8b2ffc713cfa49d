// The collision world on Bullet's btCollisionWorld: shapes, layer filters, the pairs touching
// from one fixed step to the next, and swept paths. Only CreateBulletCollisionWorld makes one.
#pragma once

#include "engine/physics/CollisionWorld.h"

#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace spinshot {

class BulletCollisionWorld final : public CollisionWorld
{
public:
    BulletCollisionWorld();
    ~BulletCollisionWorld() override;
    BulletCollisionWorld(const BulletCollisionWorld&) = delete;
    BulletCollisionWorld& operator=(const BulletCollisionWorld&) = delete;

    BodyId AddBody(const BodyDesc& desc, const Pose& pose) override;
    void RemoveBody(BodyId body) override;
    void SetPose(BodyId body, const Pose& pose) override;
    void SetBodyEnabled(BodyId body, bool enabled, const Pose& pose) override;
    void SetLayerCollision(std::uint32_t layerA, std::uint32_t layerB, bool collides) override;
    void DetectContacts(std::vector<ContactEvent>& newContacts) override;
    std::uint64_t UserData(BodyId body) const override;
    std::optional<RayHit> RayCast(glm::vec3 from, glm::vec3 to, std::uint32_t layerMask,
                                  bool includeTriggers) const override;

private:
    class PathCallback;

    struct Body
    {
        BodyId id = kInvalidBodyId;
        CollisionShape::Kind kind = CollisionShape::Kind::Box;
        std::uint32_t layer = 0;
        bool isTrigger = false;
        bool swept = false;
        bool enabled = true;  // a disabled body stays in Bullet's world with no filter bits
        std::uint64_t userData = 0;
        Pose pose;
        btTransform sweepFrom;  // where the previous DetectContacts left a swept body
        std::unique_ptr<btConvexShape> shape;
        std::unique_ptr<btCollisionObject> object;
    };

    // A pair touching in the current step.
    struct Touch
    {
        std::uint64_t pairKey;
        float stepFraction;  // how far into the step the pair first touched; 1 at the step's end
        bool isTrigger;
        glm::vec3 point;
    };

    // Null, after an assert, for an id this world does not hold.
    Body* Find(BodyId body) const;
    std::unique_ptr<btConvexShape> MakeShape(const CollisionShape& shape);
    void ApplyPose(Body& body, const Pose& pose);
    bool IsUsablePose(const Pose& pose);
    void CollectManifoldTouches();
    void CollectSweptTouches(const Body& body);
    // Forgets the pairs the body touched in the previous step, so its next touches are new.
    void ForgetTouches(BodyId body);
    void AddTouch(const Body& first, const Body& second, float stepFraction, glm::vec3 point);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btCollisionWorld> world;

    std::unordered_map<BodyId, std::unique_ptr<Body>> bodies;
    std::vector<Body*> sweptBodies;
    std::array<std::uint32_t, kLayerCount> layerMasks;  // bit b of entry a: layers a and b collide
    BodyId nextId = 1;

    // Reused every step so that a step allocates nothing once warmed up.
    std::vector<Touch> touches;
    std::vector<Touch> entering;
    std::vector<std::uint64_t> touchingBefore;  // sorted pair keys of the previous step
    std::vector<std::uint64_t> touchingNow;

    bool warnedBadShape = false;
    bool warnedBadLayer = false;
    bool warnedBadPose = false;
};

}  // namespace spinshot
