#include "engine/core/MathUtil.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace spinshot::math {

bool NearlyEqual(const glm::vec3& a, const glm::vec3& b)
{
    glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

glm::quat Yaw(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), kUp);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up)
{
    float length = glm::length(forward);
    if (length < 1e-6f)
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 f = forward / length;
    glm::vec3 right = glm::cross(up, f);
    if (glm::dot(right, right) < 1e-12f)
        right = glm::cross(glm::abs(f.y) < 0.99f ? kUp : kRight, f);
    right = glm::normalize(right);
    glm::vec3 trueUp = glm::cross(f, right);
    glm::mat3 basis(right, trueUp, f);
    return glm::normalize(glm::quat_cast(basis));
}

glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(glm::slerp(from, target, t));
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance)
{
    glm::vec3 delta = target - current;
    float distance = glm::length(delta);
    if (distance <= maxDistance || distance == 0.0f)
        return target;
    return current + delta / distance * maxDistance;
}

float MoveTowards(float current, float target, float maxDelta)
{
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float YawDegrees(const glm::quat& rotation)
{
    glm::vec3 forward = rotation * kForward;
    float degrees = glm::degrees(std::atan2(forward.x, forward.z));
    // A forward a hair left of straight back reads -180 after rounding; keep to (-180, 180].
    return degrees <= -180.0f ? degrees + 360.0f : degrees;
}

}  // namespace spinshot::math
