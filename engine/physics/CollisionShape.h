// The shape of a body in the collision world, in the body's local space before its pose scale.
// Scene code builds one with the makers below and hands it to CollisionWorld::AddBody.
#pragma once

#include <glm/vec3.hpp>

#include <utility>
#include <vector>

namespace spinshot {

struct CollisionShape
{
    enum class Kind
    {
        Box,
        Sphere,
        Capsule,
        ConvexHull
    };

    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.5f};  // box: world units from the centre to each face
    float radius = 0.5f;          // sphere and capsule, world units
    float height = 0.0f;          // capsule: distance between the two sphere centres, along local Y
    std::vector<glm::vec3> points;  // convex hull corners, local space

    friend bool operator==(const CollisionShape&, const CollisionShape&) = default;

    static CollisionShape Box(glm::vec3 boxHalfExtents)
    {
        CollisionShape shape;
        shape.kind = Kind::Box;
        shape.halfExtents = boxHalfExtents;
        return shape;
    }

    static CollisionShape Sphere(float sphereRadius)
    {
        CollisionShape shape;
        shape.kind = Kind::Sphere;
        shape.radius = sphereRadius;
        return shape;
    }

    static CollisionShape Capsule(float capsuleRadius, float capsuleHeight)
    {
        CollisionShape shape;
        shape.kind = Kind::Capsule;
        shape.radius = capsuleRadius;
        shape.height = capsuleHeight;
        return shape;
    }

    static CollisionShape ConvexHull(std::vector<glm::vec3> hullPoints)
    {
        CollisionShape shape;
        shape.kind = Kind::ConvexHull;
        shape.points = std::move(hullPoints);
        return shape;
    }
};

}  // namespace spinshot
