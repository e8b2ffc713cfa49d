// The game scene's low-poly models (road piece, tier segment, wall arcs, tank parts, cores, sky),
// generated to SceneLayout's measures; GameScene makes them once and shares them between copies.
#pragma once

#include "engine/render/Mesh.h"
#include "game/scenes/SceneLayout.h"

#include <glm/vec3.hpp>

#include <array>
#include <optional>
#include <string_view>

namespace spinshot {

// The shapes a tower's core can take; settings pick four of them for SelectCore.
enum class CoreShape
{
    Gem,
    Dome,
    Spire,
    Crown,
    Block,
};

class GameModels
{
public:
    static constexpr std::array<std::string_view, 5> kCoreShapeNames{"gem", "dome", "spire",
                                                                     "crown", "block"};
    static std::optional<CoreShape> CoreShapeNamed(std::string_view name);

    // The road surface with its bow through "Line", round ends where pieces join at any turn,
    // and the tower's platform with the spike that hides the sunk tower. Top at height 0.
    static Mesh RoadPiece();
    // One of a tier's 16 segments, centred on +Z about the tier's pivot; `gapDegrees` is left
    // open between neighbouring segments.
    static Mesh TierSegment(float gapDegrees);
    // One arc of a wall ring, centred on +Z, standing from height 0.
    static Mesh WallArc(const SceneLayout::WallRing& ring);
    // The tank's parts, each about its own object's origin: hull and tracks from the road up,
    // the turret from its ring up, the barrel from the turret front along +Z.
    static Mesh TankHull();
    static Mesh TankTracks();
    // A road wheel about its axle's centre, the axle along X; the tank has one at each of
    // kTankWheelCentres, given in the tracks' frame.
    static Mesh TankWheel();
    static constexpr float kTankWheelHalfWidth = 0.01f;
    static constexpr std::array<glm::vec3, 6> kTankWheelCentres{
        glm::vec3{0.33f, 0.065f, -0.27f}, glm::vec3{0.33f, 0.065f, 0.0f},
        glm::vec3{0.33f, 0.065f, 0.27f},  glm::vec3{-0.33f, 0.065f, -0.27f},
        glm::vec3{-0.33f, 0.065f, 0.0f},  glm::vec3{-0.33f, 0.065f, 0.27f}};
    static Mesh TankTurret();
    static Mesh TankBarrel();
    // A core standing on top of the last tier, at most as wide as a tier.
    static Mesh Core(CoreShape shape);
    // Seen from inside, around the tank; the background material shades it top to bottom.
    static Mesh SkyDome();
};

}  // namespace spinshot
