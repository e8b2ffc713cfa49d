#include "game/art/GameModels.h"

#include "engine/render/MeshFactory.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace spinshot {

namespace {

using L = SceneLayout;

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

glm::vec2 Flat(const glm::vec3& point)
{
    return {point.x, point.z};
}

// Yaw degrees of a direction in the ground plane: 0 is +Z, 90 is +X.
float YawOf(const glm::vec2& direction)
{
    return glm::degrees(std::atan2(direction.x, direction.y));
}

// A side profile (forward, up) extruded across the tank between two sideways offsets.
Mesh SideExtrusion(const std::vector<glm::vec2>& forwardUp, float minX, float maxX)
{
    // Extrude works in XY along Z; a quarter turn about +Y takes X to forward and Z to -X.
    return MeshFactory::Transformed(MeshFactory::Extrude(forwardUp, -maxX, -minX),
                                    glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), kUp));
}

// A prism lying along the sideways axis (a wheel) or the forward axis (a barrel).
Mesh LyingPrism(int sides, float radius, float length, const glm::vec3& axis)
{
    Mesh upright = MeshFactory::Prism(sides, radius, 0.0f, length);
    glm::mat4 turn = axis.x != 0.0f
                         ? glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(0, 0, 1))
                         : glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    return MeshFactory::Transformed(upright, turn);
}

// The road's bowed strip: an arc of the circle through the three path points, or a straight
// strip when they line up.
Mesh RoadStrip(const glm::vec2& start, const glm::vec2& middle, const glm::vec2& end)
{
    float denominator = 2.0f * (start.x * (middle.y - end.y) + middle.x * (end.y - start.y) +
                                end.x * (start.y - middle.y));
    if (std::abs(denominator) < 1e-4f) {
        glm::vec2 along = end - start;
        Mesh strip = MeshFactory::Box({-L::kRoadHalfWidth, -L::kRoadDepth, 0.0f},
                                      {L::kRoadHalfWidth, 0.0f, glm::length(along)});
        glm::mat4 place = glm::translate(glm::mat4(1.0f), glm::vec3(start.x, 0.0f, start.y));
        place = glm::rotate(place, glm::radians(YawOf(along)), kUp);
        return MeshFactory::Transformed(strip, place);
    }
    auto squared = [](const glm::vec2& p) { return glm::dot(p, p); };
    glm::vec2 centre{(squared(start) * (middle.y - end.y) + squared(middle) * (end.y - start.y) +
                      squared(end) * (start.y - middle.y)) /
                         denominator,
                     (squared(start) * (end.x - middle.x) + squared(middle) * (start.x - end.x) +
                      squared(end) * (middle.x - start.x)) /
                         denominator};
    float radius = glm::length(start - centre);
    float from = YawOf(start - centre);
    float through = YawOf(middle - centre);
    float to = YawOf(end - centre);
    float low = std::min(from, to);
    float high = std::max(from, to);
    // The arc must pass through the middle point; otherwise it is the other way round.
    if (through < low || through > high) {
        float wrapped = low + 360.0f;
        low = high;
        high = wrapped;
    }
    Mesh strip = MeshFactory::RingSector(radius - L::kRoadHalfWidth, radius + L::kRoadHalfWidth,
                                         low, high, -L::kRoadDepth, 0.0f, 8);
    Mesh placed;
    placed.Append(strip, glm::vec3(centre.x, 0.0f, centre.y));
    return placed;
}

Mesh Combine(std::initializer_list<std::pair<Mesh, glm::vec3>> parts)
{
    Mesh mesh;
    for (const auto& [part, offset] : parts)
        mesh.Append(part, offset);
    return mesh;
}

}  // namespace

std::optional<CoreShape> GameModels::CoreShapeNamed(std::string_view name)
{
    for (std::size_t i = 0; i < kCoreShapeNames.size(); ++i)
        if (kCoreShapeNames[i] == name)
            return static_cast<CoreShape>(i);
    return std::nullopt;
}

Mesh GameModels::RoadPiece()
{
    Mesh joint = MeshFactory::Prism(12, L::kRoadHalfWidth, -L::kRoadDepth, 0.0f);
    Mesh island = MeshFactory::Lathe({{0.0f, -L::kIslandSpikeDepth},
                                      {L::kIslandSpikeRadius, -L::kIslandSpikeDepth},
                                      {L::kIslandRadius, -L::kIslandRimDepth},
                                      {L::kIslandRadius, 0.0f},
                                      {0.0f, 0.0f}},
                                     0.0f, 360.0f, 16);
    Mesh road =
        Combine({{RoadStrip(Flat(L::kPlaygroundAt), Flat(L::kLineAt), Flat(L::kNextPointAt)),
                  glm::vec3(0.0f)},
                 // Round ends fill the wedge between pieces turned against each other.
                 {joint, L::kPlaygroundAt},
                 {joint, L::kNextPointAt},
                 {island, L::kTowerAt}});
    road.name = "RoadPiece";
    return road;
}

Mesh GameModels::TierSegment(float gapDegrees)
{
    float half = 0.5f * (L::kSegmentDegrees - gapDegrees);
    Mesh mesh = MeshFactory::RingSector(L::kTierInnerRadius, L::kTierOuterRadius, -half, half,
                                        -L::kSegmentHalfHeight, L::kSegmentHalfHeight, 2);
    mesh.name = "TierSegment";
    return mesh;
}

Mesh GameModels::WallArc(const SceneLayout::WallRing& ring)
{
    int steps = std::max(2, static_cast<int>(std::ceil(ring.arcDegrees / 8.0f)));
    Mesh mesh =
        MeshFactory::ArcWall(ring.innerRadius, ring.outerRadius, -0.5f * ring.arcDegrees,
                             0.5f * ring.arcDegrees, 0.0f, L::kWallTop, L::kWallBevel, steps);
    mesh.name = "WallArc";
    return mesh;
}

Mesh GameModels::TankHull()
{
    // Sloped glacis at the front, a shorter slope at the back, resting on the tracks.
    Mesh hull = SideExtrusion({{-0.38f, 0.09f},
                               {0.30f, 0.09f},
                               {0.41f, 0.16f},
                               {0.32f, L::kTurretBaseHeight},
                               {-0.35f, L::kTurretBaseHeight},
                               {-0.40f, 0.16f}},
                              -0.22f, 0.22f);
    hull.name = "TankHull";
    return hull;
}

Mesh GameModels::TankTracks()
{
    std::vector<glm::vec2> track{{-0.43f, 0.05f}, {-0.37f, 0.0f}, {0.37f, 0.0f},
                                 {0.43f, 0.05f},  {0.41f, 0.13f}, {-0.41f, 0.13f}};
    Mesh tracks = Combine({{SideExtrusion(track, 0.2f, 0.32f), glm::vec3(0.0f)},
                           {SideExtrusion(track, -0.32f, -0.2f), glm::vec3(0.0f)}});
    tracks.name = "TankTracks";
    return tracks;
}

Mesh GameModels::TankWheel()
{
    // Six sides, so that its turning shows; on the tracks' outer faces at x = +-0.32.
    Mesh wheel = LyingPrism(6, 0.05f, 2.0f * kTankWheelHalfWidth, glm::vec3(1.0f, 0.0f, 0.0f));
    wheel = MeshFactory::Transformed(
        wheel, glm::translate(glm::mat4(1.0f), glm::vec3(-kTankWheelHalfWidth, 0.0f, 0.0f)));
    wheel.name = "TankWheel";
    return wheel;
}

Mesh GameModels::TankTurret()
{
    Mesh turret = Combine({{MeshFactory::Frustum(8, 0.17f, 0.13f, 0.0f, 0.14f), glm::vec3(0.0f)},
                           {MeshFactory::Prism(6, 0.05f, 0.14f, 0.18f), {0.05f, 0.0f, -0.05f}}});
    turret.name = "TankTurret";
    return turret;
}

Mesh GameModels::TankBarrel()
{
    Mesh barrel =
        Combine({{LyingPrism(8, 0.035f, L::kBarrelLength, kUp), glm::vec3(0.0f)},
                 {LyingPrism(8, 0.05f, 0.07f, kUp), {0.0f, 0.0f, L::kBarrelLength - 0.07f}}});
    barrel.name = "TankBarrel";
    return barrel;
}

Mesh GameModels::Core(CoreShape shape)
{
    Mesh core;
    switch (shape) {
    case CoreShape::Gem:
        core = Combine({{MeshFactory::Frustum(8, 0.4f, 0.62f, 0.0f, 0.22f), glm::vec3(0.0f)},
                        {MeshFactory::Cone(8, 0.62f, 0.22f, 0.7f), glm::vec3(0.0f)}});
        break;
    case CoreShape::Dome: {
        std::vector<glm::vec2> dome{{0.0f, 0.12f}};
        for (int k = 0; k <= 4; ++k) {
            float angle = glm::half_pi<float>() * static_cast<float>(k) / 4.0f;
            dome.push_back(
                {k == 4 ? 0.0f : 0.55f * std::cos(angle), 0.12f + 0.55f * std::sin(angle)});
        }
        core = Combine({{MeshFactory::Prism(12, 0.62f, 0.0f, 0.12f), glm::vec3(0.0f)},
                        {MeshFactory::Lathe(dome, 0.0f, 360.0f, 12), glm::vec3(0.0f)},
                        {MeshFactory::Sphere(6, 4, 0.08f), {0.0f, 0.72f, 0.0f}}});
        break;
    }
    case CoreShape::Spire:
        core = Combine({{MeshFactory::Prism(6, 0.55f, 0.0f, 0.18f), glm::vec3(0.0f)},
                        {MeshFactory::Frustum(6, 0.4f, 0.3f, 0.18f, 0.45f), glm::vec3(0.0f)},
                        {MeshFactory::Cone(6, 0.3f, 0.45f, 1.05f), glm::vec3(0.0f)}});
        break;
    case CoreShape::Crown: {
        core = Combine({{MeshFactory::Frustum(10, 0.5f, 0.6f, 0.0f, 0.22f), glm::vec3(0.0f)},
                        {MeshFactory::Sphere(8, 4, 0.18f), {0.0f, 0.34f, 0.0f}}});
        Mesh point = MeshFactory::Cone(4, 0.11f, 0.22f, 0.48f);
        for (int k = 0; k < 5; ++k) {
            float angle = glm::two_pi<float>() * static_cast<float>(k) / 5.0f;
            core.Append(point, {0.48f * std::sin(angle), 0.0f, 0.48f * std::cos(angle)});
        }
        break;
    }
    case CoreShape::Block:
        core = Combine(
            {{MeshFactory::Box({-0.45f, 0.0f, -0.45f}, {0.45f, 0.35f, 0.45f}), glm::vec3(0.0f)},
             {MeshFactory::Transformed(MeshFactory::Box({-0.3f, 0.35f, -0.3f}, {0.3f, 0.62f, 0.3f}),
                                       glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), kUp)),
              glm::vec3(0.0f)},
             {MeshFactory::Box({-0.12f, 0.62f, -0.12f}, {0.12f, 0.8f, 0.12f}), glm::vec3(0.0f)}});
        break;
    }
    core.name = "Core";
    return core;
}

Mesh GameModels::SkyDome()
{
    Mesh sky = MeshFactory::Inverted(MeshFactory::Sphere(16, 8, L::kSkyRadius));
    sky.name = "SkyDome";
    return sky;
}

}  // namespace spinshot
