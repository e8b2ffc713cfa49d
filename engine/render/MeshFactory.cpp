/*
 * Turns 2D outlines into closed meshes by two routes: a (radius, height) profile swept around +Y,
 * or an XY polygon pushed along Z. The named shapes list an outline and hand it to one of these.
 * Both routes first put the outline in counter-clockwise order, because the vertex order of their
 * faces, and so the direction of the normals, depends on it. Arguments are checked by asserts,
 * which do nothing when NDEBUG is defined. The remaining functions take a finished mesh and return
 * new data, leaving their input unchanged.
 */
#include "engine/render/MeshFactory.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <set>
#include <tuple>

namespace spinshot {

namespace {

constexpr float kFullTurnDegrees = 360.0f;

// The shoelace sum: positive for counter-clockwise, negative for clockwise. The square (0,0),
// (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0, giving an area of 1.
float SignedArea(const std::vector<glm::vec2>& polygon)
{
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2& a = polygon[i];
        const glm::vec2& b = polygon[(i + 1) % polygon.size()];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    return 0.5f * twiceArea;
}

// Counter-clockwise in its own plane, whichever way the caller listed it.
std::vector<glm::vec2> CounterClockwise(std::vector<glm::vec2> polygon)
{
    if (SignedArea(polygon) < 0.0f)
        std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

// The profile point (radius, height) turned to a yaw angle.
glm::vec3 OnCircle(const glm::vec2& point, float degrees)
{
    float radians = glm::radians(degrees);
    return {point.x * std::sin(radians), point.y, point.x * std::cos(radians)};
}

}  // namespace

Mesh MeshFactory::Box(const glm::vec3& min, const glm::vec3& max)
{
    assert(min.x < max.x && min.y < max.y && min.z < max.z && "a box needs min below max");
    return Extrude({{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}}, min.z, max.z);
}

Mesh MeshFactory::Lathe(const std::vector<glm::vec2>& profile, float startDegrees, float endDegrees,
                        int steps)
{
    assert(profile.size() >= 3 && "a lathe profile needs at least three points");
    assert(steps >= 1 && "a lathe needs at least one step");
    // The slack of 1e-3 degrees absorbs float rounding in the angles; fullTurn below uses the same
    // slack, so a sweep of 359.9995 counts as closed and gets no caps.
    assert(endDegrees > startDegrees && endDegrees - startDegrees <= kFullTurnDegrees + 1e-3f &&
           "a lathe sweeps forwards by at most a full turn");
    std::vector<glm::vec2> points = CounterClockwise(profile);
    bool fullTurn = endDegrees - startDegrees >= kFullTurnDegrees - 1e-3f;
    // The last step of a full turn ends exactly where the first began, so the seam is closed.
    auto angleAt = [&](int step) {
        // The float sine of 360 degrees is not exactly 0, so computing the last angle would leave
        // the seam's corners slightly apart.
        if (fullTurn && step == steps)
            return startDegrees;
        return startDegrees +
               (endDegrees - startDegrees) * static_cast<float>(step) / static_cast<float>(steps);
    };

    Mesh mesh;
    std::size_t count = points.size();
    for (std::size_t j = 0; j < count; ++j) {
        const glm::vec2& a = points[j];
        const glm::vec2& b = points[(j + 1) % count];
        // The comparison is exact, so callers must give axis points a radius of precisely 0.
        if (a.x == 0.0f && b.x == 0.0f)
            continue;  // an edge on the axis sweeps no surface
        for (int i = 0; i < steps; ++i) {
            // For the edge (1, 0) to (1, 1) turned from 0 to 90 degrees, a0 is (0, 0, 1), a1 is
            // (1, 0, 0) and b1 is (1, 1, 0). The first triangle's cross product is (1, 0, 1),
            // which points away from the axis.
            float from = angleAt(i);
            float to = angleAt(i + 1);
            glm::vec3 a0 = OnCircle(a, from);
            glm::vec3 a1 = OnCircle(a, to);
            glm::vec3 b0 = OnCircle(b, from);
            glm::vec3 b1 = OnCircle(b, to);
            // An end on the axis does not move as it turns, so its two points coincide; a quad
            // there would contain a triangle of no area.
            if (a.x == 0.0f)
                mesh.AddTriangle(a0, b1, b0);
            else if (b.x == 0.0f)
                mesh.AddTriangle(a0, a1, b0);
            else
                mesh.AddQuad(a0, a1, b1, b0);
        }
    }
    if (!fullTurn) {
        // Each cap is a fan from point 0, which covers the profile correctly only if it is convex.
        // The end cap swaps its last two corners because it faces the opposite way to the start
        // cap.
        for (std::size_t k = 1; k + 1 < count; ++k) {
            mesh.AddTriangle(OnCircle(points[0], startDegrees), OnCircle(points[k], startDegrees),
                             OnCircle(points[k + 1], startDegrees));
            mesh.AddTriangle(OnCircle(points[0], endDegrees), OnCircle(points[k + 1], endDegrees),
                             OnCircle(points[k], endDegrees));
        }
    }
    return mesh;
}

Mesh MeshFactory::Prism(int sides, float radius, float bottomY, float topY)
{
    // The radius reaches the corners, not the middle of the flats. Six sides give 6 triangles for
    // the bottom, 12 for the walls and 6 for the top.
    return Frustum(sides, radius, radius, bottomY, topY);
}

Mesh MeshFactory::Frustum(int sides, float bottomRadius, float topRadius, float bottomY, float topY)
{
    assert(sides >= 3 && "a frustum needs at least three sides");
    assert(bottomRadius > 0.0f && topRadius >= 0.0f && topY > bottomY &&
           "a frustum needs a positive bottom radius and its top above its bottom");
    // Starting and ending on the axis makes the sweep close the bottom and top by itself. With a
    // top radius of 0 the rim point is left out, since it would repeat the apex.
    std::vector<glm::vec2> profile{{0.0f, bottomY}, {bottomRadius, bottomY}};
    if (topRadius > 0.0f)
        profile.push_back({topRadius, topY});
    profile.push_back({0.0f, topY});
    return Lathe(profile, 0.0f, kFullTurnDegrees, sides);
}

Mesh MeshFactory::Cone(int sides, float radius, float bottomY, float topY)
{
    return Frustum(sides, radius, 0.0f, bottomY, topY);
}

Mesh MeshFactory::Sphere(int sides, int rings, float radius)
{
    assert(sides >= 3 && rings >= 2 && radius > 0.0f &&
           "a sphere needs three sides, two rings and a positive radius");
    std::vector<glm::vec2> profile;
    for (int k = 0; k <= rings; ++k) {
        float polar = glm::pi<float>() * static_cast<float>(k) / static_cast<float>(rings);
        // The float sine of pi is not exactly 0, so both poles are set to 0 for Lathe to recognise
        // them as axis points. With 4 rings, k = 2 gives the equator at (radius, 0).
        float along = k == 0 || k == rings ? 0.0f : radius * std::sin(polar);
        profile.push_back({along, -radius * std::cos(polar)});
    }
    return Lathe(profile, 0.0f, kFullTurnDegrees, sides);
}

Mesh MeshFactory::RingSector(float innerRadius, float outerRadius, float startDegrees,
                             float endDegrees, float bottomY, float topY, int steps)
{
    assert(innerRadius >= 0.0f && outerRadius > innerRadius && topY > bottomY &&
           "a ring sector needs its outer radius beyond its inner one and its top above its "
           "bottom");
    // An inner radius of 0 is allowed: the inner edge then lies on the axis and is skipped,
    // leaving a solid wedge.
    return Lathe(
        {{innerRadius, bottomY}, {outerRadius, bottomY}, {outerRadius, topY}, {innerRadius, topY}},
        startDegrees, endDegrees, steps);
}

Mesh MeshFactory::ArcWall(float innerRadius, float outerRadius, float startDegrees,
                          float endDegrees, float bottomY, float topY, float bevel, int steps)
{
    assert(innerRadius >= 0.0f && outerRadius > innerRadius && topY > bottomY &&
           "an arc wall needs its outer radius beyond its inner one and its top above its "
           "bottom");
    // These limits keep the flat top and the upright sides from vanishing. Radii 4 and 5 with a
    // bevel of 0.1 leave a top from 4.1 to 4.9.
    assert(bevel > 0.0f && 2.0f * bevel < outerRadius - innerRadius && bevel < topY - bottomY &&
           "a wall's bevel must fit inside its thickness and height");
    return Lathe({{innerRadius, bottomY},
                  {outerRadius, bottomY},
                  {outerRadius, topY - bevel},
                  {outerRadius - bevel, topY},
                  {innerRadius + bevel, topY},
                  {innerRadius, topY - bevel}},
                 startDegrees, endDegrees, steps);
}

Mesh MeshFactory::Extrude(const std::vector<glm::vec2>& polygon, float backZ, float frontZ)
{
    assert(polygon.size() >= 3 && frontZ > backZ &&
           "an extrusion needs three points and its front before its back");
    std::vector<glm::vec2> points = CounterClockwise(polygon);
    auto at = [](const glm::vec2& point, float z) { return glm::vec3(point, z); };
    Mesh mesh;
    std::size_t count = points.size();
    // Fans from point 0 again, so the polygon must be convex. The front keeps the
    // counter-clockwise order and faces +Z; the back reverses it and faces -Z.
    for (std::size_t k = 1; k + 1 < count; ++k) {
        mesh.AddTriangle(at(points[0], frontZ), at(points[k], frontZ), at(points[k + 1], frontZ));
        mesh.AddTriangle(at(points[0], backZ), at(points[k + 1], backZ), at(points[k], backZ));
    }
    for (std::size_t j = 0; j < count; ++j) {
        const glm::vec2& a = points[j];
        const glm::vec2& b = points[(j + 1) % count];
        mesh.AddQuad(at(a, backZ), at(b, backZ), at(b, frontZ), at(a, frontZ));
    }
    return mesh;
}

Mesh MeshFactory::Transformed(const Mesh& mesh, const glm::mat4& matrix)
{
    Mesh result = mesh;
    // Normals need the inverse transpose to stay perpendicular under uneven scaling: doubling X
    // turns the direction (1, 1, 0) into (0.5, 1, 0). The matrix must therefore be invertible.
    glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(matrix));
    for (Vertex& vertex : result.vertices) {
        vertex.position = glm::vec3(matrix * glm::vec4(vertex.position, 1.0f));
        vertex.normal = glm::normalize(normalMatrix * vertex.normal);
    }
    // A negative determinant means the matrix mirrors, which reverses every winding; swapping two
    // corners restores it. The normals already point outwards and need no change.
    if (glm::determinant(glm::mat3(matrix)) < 0.0f)
        for (std::size_t i = 0; i + 2 < result.indices.size(); i += 3)
            std::swap(result.indices[i + 1], result.indices[i + 2]);
    return result;
}

Mesh MeshFactory::Inverted(const Mesh& mesh)
{
    Mesh result = mesh;
    for (Vertex& vertex : result.vertices)
        vertex.normal = -vertex.normal;
    for (std::size_t i = 0; i + 2 < result.indices.size(); i += 3)
        std::swap(result.indices[i + 1], result.indices[i + 2]);
    return result;
}

std::vector<glm::vec3> MeshFactory::HullPoints(const Mesh& mesh)
{
    // Flat shading repeats every corner once per face; a hundredth of a millimetre apart is
    // the same corner.
    constexpr float kCell = 1e-5f;
    std::set<std::tuple<long, long, long>> seen;
    std::vector<glm::vec3> points;
    for (const Vertex& vertex : mesh.vertices) {
        // Positions become whole cell numbers so they can be compared exactly, and the first
        // vertex in each cell is kept. A box's 36 vertices come down to 8 points.
        glm::vec3 cell = glm::round(vertex.position / kCell);
        auto key = std::make_tuple(static_cast<long>(cell.x), static_cast<long>(cell.y),
                                   static_cast<long>(cell.z));
        if (seen.insert(key).second)
            points.push_back(vertex.position);
    }
    return points;
}

}  // namespace spinshot
