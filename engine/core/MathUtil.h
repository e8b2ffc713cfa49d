// Vector and rotation helpers with the conventions of the engine: +Y up, +Z forward,
// angles in degrees at the API, positive yaw turning +Z towards +X.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace spinshot::math {

inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

// Positions compare equal when their squared distance is below 1e-10.
bool NearlyEqual(const glm::vec3& a, const glm::vec3& b);

// Rotation by the given degrees about the vertical axis.
glm::quat Yaw(float degrees);
// The rotation that turns +Z to face `forward` with `up` as close to +Y as possible; the
// identity when forward is zero.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kUp);
// Spherical interpolation along the shorter arc; t is clamped to 0..1.
glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t);
// A step from `current` towards `target` of at most maxDistance, never past it.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
float MoveTowards(float current, float target, float maxDelta);
// Yaw of a rotation's forward direction, degrees in (-180, 180].
float YawDegrees(const glm::quat& rotation);

}  // namespace spinshot::math
