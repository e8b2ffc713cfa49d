/*
 * Checks generated meshes by geometry alone: a shape passes when its surface is closed, its stored
 * normals match its winding, its signed volume equals a value worked out separately and its bounds
 * fit. One table of shapes goes through a single parameterised test, with LatheVolume supplying
 * the expected volume for the round shapes other than the cone. The checks lean on one another,
 * since a signed volume only means something for a closed surface. Two further tests cover an
 * inside-out mesh and the points for a hull.
 */
#include "engine/render/MeshFactory.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace spinshot {
namespace {

using Key = std::tuple<long, long, long>;

// Snaps a point to a grid of 0.0001 units so that it can serve as a map key. Flat-shaded faces
// hold their own copies of a shared corner, so edges must be matched by place and not by index:
// 0.35 becomes 3500, and so does 0.350001.
Key Quantise(const glm::vec3& point)
{
    glm::vec3 cell = glm::round(point * 1e4f);
    return {static_cast<long>(cell.x), static_cast<long>(cell.y), static_cast<long>(cell.z)};
}

// Every directed edge must be matched by the same edge the other way round: the surface is
// closed and all its triangles wind the same way.
bool IsClosedAndConsistent(const Mesh& mesh)
{
    std::map<std::pair<Key, Key>, int> edges;
    // An incomplete last triple is left out, and a mesh without indices passes with no edge looked
    // at, which is why the parameterised test asserts on the indices first.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        for (int side = 0; side < 3; ++side) {
            Key from = Quantise(mesh.vertices[mesh.indices[i + side]].position);
            Key to = Quantise(mesh.vertices[mesh.indices[i + (side + 1) % 3]].position);
            ++edges[{from, to}];
        }
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        // A missing reverse edge means a hole, or two neighbours wound against each other.
        // Comparing counts instead of asking for exactly one lets more than two triangles meet
        // along an edge, as long as both directions balance.
        if (reverse == edges.end() || reverse->second != count)
            return false;
    }
    return true;
}

// Positive when the triangles wind counter-clockwise seen from outside.
float SignedVolume(const Mesh& mesh)
{
    float volume = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
        // Each triangle adds the signed volume of the tetrahedron it forms with the origin. On a
        // closed surface the parts outside the body cancel, so the body may lie anywhere. Corners
        // (1,0,0), (0,1,0), (0,0,1) give 1/6; swapping two of them gives -1/6.
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

// The stored normal of every vertex agrees with the winding of its triangle.
bool NormalsFollowWinding(const Mesh& mesh)
{
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // The length is twice the triangle's area. Normalising a zero vector would give NaN, and
        // since comparisons with NaN are false, the dot test below would let the triangle pass.
        if (glm::length(face) < 1e-9f)
            return false;  // a degenerate triangle has no side to face
        face = glm::normalize(face);
        // A limit of 0.999 allows about 2.5 degrees, so the check suits flat shading; normals
        // smoothed across a coarse sphere would fail it.
        for (const Vertex* vertex : {&a, &b, &c})
            if (glm::dot(face, vertex->normal) < 0.999f)
                return false;
    }
    return true;
}

// Volume of a profile swept in `steps` flat facets of `stepDegrees` each: every cross-section
// is a polygonal annulus, so the volume is steps x sin(step) x the profile's first moment about
// the axis (Pappus with chords instead of arcs).
float LatheVolume(const std::vector<glm::vec2>& profile, int steps, float stepDegrees)
{
    float moment = 0.0f;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const glm::vec2& a = profile[i];
        const glm::vec2& b = profile[(i + 1) % profile.size()];
        // Adds one profile edge's share of the integral of x over the enclosed area. For the
        // FullRing profile, radii 1 to 2 and height 0.5, the edges give 0 + 4 + 1.5 - 1 = 4.5, and
        // a sixth of that is 0.75.
        moment += (a.x + b.x) * (a.x * b.y - b.x * a.y) / 6.0f;
    }
    // The absolute value makes the direction in which the profile is listed irrelevant. FullRing
    // continues as 16 x sin(22.5 degrees) x 0.75, about 4.59.
    return static_cast<float>(steps) * std::sin(glm::radians(stepDegrees)) * std::abs(moment);
}

// One row of the shape table. The mesh is built by a callable, so the factory runs inside the test
// and not while the table is put together; the name becomes part of the test's name and must stay
// alphanumeric.
struct ShapeCase
{
    std::string name;
    std::function<Mesh()> make;
    float volume;
    glm::vec3 min;
    glm::vec3 max;
};

class MeshFactoryShapes : public testing::TestWithParam<ShapeCase>
{};

TEST_P(MeshFactoryShapes, IsClosedFacesOutwardsAndFillsItsBounds)
{
    const ShapeCase& c = GetParam();
    Mesh mesh = c.make();
    ASSERT_FALSE(mesh.indices.empty());
    EXPECT_TRUE(IsClosedAndConsistent(mesh));
    EXPECT_TRUE(NormalsFollowWinding(mesh));
    // The tolerance is relative for volumes above 1 and 0.0001 below that: the box of 48 may be
    // off by 0.0048. As the expected volumes are positive, a mesh facing inwards fails here even
    // when its normals agree with its winding.
    EXPECT_NEAR(SignedVolume(mesh), c.volume, 1e-4f * std::max(1.0f, c.volume));
    glm::vec3 min = mesh.BoundsMin();
    glm::vec3 max = mesh.BoundsMax();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(min[axis], c.min[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(max[axis], c.max[axis], 1e-5f) << "axis " << axis;
    }
}

constexpr float kInner = 0.35f;
constexpr float kOuter = 1.1f;
// Half the 22.5-degree segment. Its end corners lie at x = 1.1 x sin, about 0.215, and its lowest
// z is the inner end corner at 0.35 x cos, about 0.343.
const float kSin11 = std::sin(glm::radians(11.25f));
const float kCos11 = std::cos(glm::radians(11.25f));

// The angular steps put corners exactly on the axes that the bounds refer to, so a faceted shape
// still reaches its full radius there. Other step counts may fall short: a corner must land on 90
// degrees for HalfRing to reach x = 2.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshFactoryShapes,
    testing::Values(
        ShapeCase{"Box",
                  [] {
                      return MeshFactory::Box({-1.0f, -2.0f, -3.0f}, {1.0f, 2.0f, 3.0f});
                  },
                  48.0f,
                  {-1.0f, -2.0f, -3.0f},
                  {1.0f, 2.0f, 3.0f}},
        // One segment of a tier: 22.5 degrees centred on +Z, two facets.
        ShapeCase{
            "TierSegment",
            [] {
                return MeshFactory::RingSector(kInner, kOuter, -11.25f, 11.25f, -0.28f, 0.28f, 2);
            },
            LatheVolume({{kInner, -0.28f}, {kOuter, -0.28f}, {kOuter, 0.28f}, {kInner, 0.28f}}, 2,
                        11.25f),
            {-kOuter * kSin11, -0.28f, kInner* kCos11},
            {kOuter * kSin11, 0.28f, kOuter}},
        ShapeCase{"FullRing",
                  [] { return MeshFactory::RingSector(1.0f, 2.0f, 0.0f, 360.0f, 0.0f, 0.5f, 16); },
                  LatheVolume({{1.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 0.5f}, {1.0f, 0.5f}}, 16, 22.5f),
                  {-2.0f, 0.0f, -2.0f},
                  {2.0f, 0.5f, 2.0f}},
        // A half ring from +Z over +X to -Z: nothing on the -X side.
        ShapeCase{"HalfRing",
                  [] { return MeshFactory::RingSector(1.0f, 2.0f, 0.0f, 180.0f, 0.0f, 1.0f, 6); },
                  LatheVolume({{1.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 1.0f}, {1.0f, 1.0f}}, 6, 30.0f),
                  {0.0f, 0.0f, -2.0f},
                  {2.0f, 1.0f, 2.0f}},
        ShapeCase{
            "ArcWall",
            [] { return MeshFactory::ArcWall(1.5f, 1.7f, -20.0f, 20.0f, 0.0f, 0.6f, 0.05f, 4); },
            LatheVolume({{1.5f, 0.0f},
                         {1.7f, 0.0f},
                         {1.7f, 0.55f},
                         {1.65f, 0.6f},
                         {1.55f, 0.6f},
                         {1.5f, 0.55f}},
                        4, 10.0f),
            {-1.7f * std::sin(glm::radians(20.0f)), 0.0f, 1.5f * std::cos(glm::radians(20.0f))},
            {1.7f * std::sin(glm::radians(20.0f)), 0.6f, 1.7f}},
        ShapeCase{"Prism",
                  [] { return MeshFactory::Prism(8, 1.0f, -0.5f, 0.5f); },
                  LatheVolume({{0.0f, -0.5f}, {1.0f, -0.5f}, {1.0f, 0.5f}, {0.0f, 0.5f}}, 8, 45.0f),
                  {-1.0f, -0.5f, -1.0f},
                  {1.0f, 0.5f, 1.0f}},
        ShapeCase{"Cone",
                  [] { return MeshFactory::Cone(4, 1.0f, 0.0f, 2.0f); },
                  // A square pyramid with a diagonal of 2: base area 2, height 2.
                  4.0f / 3.0f,
                  {-1.0f, 0.0f, -1.0f},
                  {1.0f, 2.0f, 1.0f}},
        ShapeCase{"Sphere",
                  [] { return MeshFactory::Sphere(8, 6, 1.0f); },
                  [] {
                      // Half a circle from the lower pole to the upper one. LatheVolume closes it
                      // with an edge along the axis, where x is zero and nothing is added. Ring 3
                      // of 6 lies on the equator, so the radius of 1 is reached.
                      std::vector<glm::vec2> profile;
                      for (int k = 0; k <= 6; ++k) {
                          float polar = glm::pi<float>() * static_cast<float>(k) / 6.0f;
                          profile.push_back({std::sin(polar), -std::cos(polar)});
                      }
                      return LatheVolume(profile, 8, 45.0f);
                  }(),
                  {-1.0f, -1.0f, -1.0f},
                  {1.0f, 1.0f, 1.0f}},
        // Listed clockwise: the extrusion must still face outwards.
        ShapeCase{"ExtrudedClockwiseTriangle",
                  [] {
                      return MeshFactory::Extrude({{0.0f, 0.0f}, {0.0f, 1.0f}, {2.0f, 0.0f}}, -0.5f,
                                                  0.5f);
                  },
                  1.0f,
                  {0.0f, 0.0f, -0.5f},
                  {2.0f, 1.0f, 0.5f}},
        // A mirror flips the winding; Transformed must flip it back.
        ShapeCase{"MirroredBox",
                  [] {
                      return MeshFactory::Transformed(
                          MeshFactory::Box({0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f}),
                          glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)));
                  },
                  6.0f,
                  {-1.0f, 0.0f, 0.0f},
                  {0.0f, 2.0f, 3.0f}},
        ShapeCase{"TurnedAndMovedBox",
                  [] {
                      // The rotation applies first, then the move: (x, y, z) turns into (x, -z,
                      // y), so the box's z of 0 to 2 becomes y of -2 to 0, and the move lifts it
                      // to -1 to 1. The other order would give different bounds.
                      glm::mat4 matrix =
                          glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 1.0f, 0.0f)),
                                      glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
                      return MeshFactory::Transformed(
                          MeshFactory::Box({-1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 2.0f}), matrix);
                  },
                  8.0f,
                  {-1.0f, -1.0f, -1.0f},
                  {1.0f, 1.0f, 1.0f}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(MeshFactory, InvertedMeshFacesInwards)
{
    // Kept out of the table because its volume has to be negative. Closure and normals must still
    // hold, which shows that winding and normals were turned over together.
    Mesh inside = MeshFactory::Inverted(MeshFactory::Sphere(8, 4, 2.0f));
    EXPECT_TRUE(IsClosedAndConsistent(inside));
    EXPECT_TRUE(NormalsFollowWinding(inside));
    EXPECT_LT(SignedVolume(inside), 0.0f);
    // The sphere is centred on the origin, so an inward normal points against its own position.
    for (const Vertex& vertex : inside.vertices)
        EXPECT_LE(glm::dot(vertex.normal, vertex.position), 1e-5f);
}

TEST(MeshFactory, HullPointsAreTheDistinctCorners)
{
    // Three angles x two radii x two heights; flat shading repeats each of them per face.
    Mesh segment = MeshFactory::RingSector(kInner, kOuter, -11.25f, 11.25f, -0.28f, 0.28f, 2);
    std::vector<glm::vec3> points = MeshFactory::HullPoints(segment);
    EXPECT_EQ(points.size(), 12u);
    EXPECT_GT(segment.vertices.size(), points.size());
    for (const glm::vec3& point : points) {
        // The rings stand around the Y axis, so the radius is measured in x and z. A point on
        // neither radius would not be a corner of the segment.
        float radius = std::hypot(point.x, point.z);
        EXPECT_TRUE(std::abs(radius - kInner) < 1e-5f || std::abs(radius - kOuter) < 1e-5f);
    }
}

}  // namespace
}  // namespace spinshot
