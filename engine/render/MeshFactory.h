// Low-poly shapes generated in code: boxes, prisms, cones, spheres, ring sectors and arc walls,
// flat-shaded and closed. Scene builders combine them into the game's models and colliders.
#pragma once

#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace spinshot {

// Angles are yaw degrees about +Y, as the engine turns objects: 0 is +Z and positive angles
// turn towards +X. Heights are along +Y. Every shape is closed, with triangles counter-clockwise
// seen from outside, so its normals point outwards.
class MeshFactory
{
public:
    static Mesh Box(const glm::vec3& min, const glm::vec3& max);

    // A surface of revolution about +Y: the convex profile (radius, height), in either winding,
    // is swept from startDegrees to endDegrees in `steps` flat facets. Points of radius 0 lie on
    // the axis. A sweep short of a full turn is closed by flat caps at both ends.
    static Mesh Lathe(const std::vector<glm::vec2>& profile, float startDegrees, float endDegrees,
                      int steps);

    // A cylinder with `sides` flat sides between two heights.
    static Mesh Prism(int sides, float radius, float bottomY, float topY);
    // A cut cone; a top radius of 0 makes a cone.
    static Mesh Frustum(int sides, float bottomRadius, float topRadius, float bottomY, float topY);
    static Mesh Cone(int sides, float radius, float bottomY, float topY);
    // A sphere about the origin with `sides` facets around and `rings` bands from pole to pole.
    static Mesh Sphere(int sides, int rings, float radius);

    // The solid between two radii and two heights over an angle range.
    static Mesh RingSector(float innerRadius, float outerRadius, float startDegrees,
                           float endDegrees, float bottomY, float topY, int steps);
    // A ring sector whose two top edges are bevelled by `bevel` units: a wall piece that reads
    // as a solid block in low light.
    static Mesh ArcWall(float innerRadius, float outerRadius, float startDegrees, float endDegrees,
                        float bottomY, float topY, float bevel, int steps);

    // A convex polygon in the XY plane, in either winding, extruded along Z between two depths.
    static Mesh Extrude(const std::vector<glm::vec2>& polygon, float backZ, float frontZ);

    // The mesh with every point moved by `matrix`; a mirroring matrix keeps the faces outward.
    static Mesh Transformed(const Mesh& mesh, const glm::mat4& matrix);
    // The same surface seen from inside: windings and normals reversed (a sky dome).
    static Mesh Inverted(const Mesh& mesh);
    // The distinct corner positions, as a convex-hull collider wants them.
    static std::vector<glm::vec3> HullPoints(const Mesh& mesh);
};

}  // namespace spinshot
