// Collision detection between posed shapes, without dynamics: the frame loop sets every pose
// each fixed step, asks for the pairs that started touching, and the bot casts rays through it.
#pragma once

#include "engine/physics/CollisionShape.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace spinshot {

// Never reused within a world, so a stale id cannot name a newer body. 0 names no body.
using BodyId = std::uint32_t;
inline constexpr BodyId kInvalidBodyId = 0;

inline constexpr std::uint32_t kLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

struct BodyDesc
{
    CollisionShape shape;
    bool isTrigger = false;      // reports contacts flagged as trigger contacts
    std::uint32_t layer = 0;     // 0..31, paired through SetLayerCollision
    bool swept = false;          // moves fast: the path between two steps is checked as well
    std::uint64_t userData = 0;  // the owner's own key, read back with UserData
};

struct Pose
{
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};  // spheres take the largest axis, capsules the largest of x and z
};

struct ContactEvent
{
    BodyId a;  // always the smaller id of the pair
    BodyId b;
    bool isTrigger;   // either side is a trigger
    glm::vec3 point;  // world space, approximate
};

struct RayHit
{
    BodyId body;
    glm::vec3 point;  // world space
    float fraction;   // 0 at the ray's start, 1 at its end
};

class CollisionWorld
{
public:
    virtual ~CollisionWorld() = default;

    virtual BodyId AddBody(const BodyDesc& desc, const Pose& pose) = 0;
    // Takes effect at once: the body is out of ray casts and of every later event.
    virtual void RemoveBody(BodyId body) = 0;
    // A disabled body is out of contacts and ray casts, as a removed one is, but keeps its
    // storage: enabling it again, at `pose`, allocates nothing. Its contacts start afresh.
    virtual void SetBodyEnabled(BodyId body, bool enabled, const Pose& pose) = 0;
    // Called every fixed step for every body; costs a comparison when the pose is unchanged.
    virtual void SetPose(BodyId body, const Pose& pose) = 0;
    // Every pair of layers collides until this turns it off; bodies already added follow.
    virtual void SetLayerCollision(std::uint32_t layerA, std::uint32_t layerB, bool collides) = 0;

    // Once per fixed step, after the poses are set. Appends one event for each pair that
    // touches now and did not in the previous call: sooner along a swept path first, then by
    // (a, b). A swept body also touches whatever its path crossed since the previous call.
    virtual void DetectContacts(std::vector<ContactEvent>& newContacts) = 0;

    virtual std::uint64_t UserData(BodyId body) const = 0;

    // Nearest body along the segment whose layer bit is set in layerMask. A body that
    // contains `from` is not hit.
    virtual std::optional<RayHit> RayCast(glm::vec3 from, glm::vec3 to, std::uint32_t layerMask,
                                          bool includeTriggers) const = 0;
};

}  // namespace spinshot
