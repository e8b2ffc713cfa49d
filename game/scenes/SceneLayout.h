// The measures of the game scene: where a road piece puts its points, tower and walls, and the
// sizes of tiers, walls and the tank. GameModels builds meshes to them; GameScene places objects.
#pragma once

#include "game/tower/CreateTower.h"

#include <glm/vec3.hpp>

#include <array>

namespace spinshot {

struct SceneLayout
{
    // A road piece, in its own frame: +Z runs along the road, the road surface is at height 0
    // and the piece's root is its "Playground" point, so the next piece, laid at "NextPoint",
    // starts exactly where this one ends. The road bows away from the tower through "Line".
    static constexpr glm::vec3 kPlaygroundAt{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 kLineAt{1.0f, 0.0f, 5.0f};
    static constexpr glm::vec3 kNextPointAt{0.0f, 0.0f, 10.0f};
    // The tower's axis, off to the -X side of the road: the tank turns about 31 degrees to face
    // it, and the drive path keeps more than 3.6 units from it.
    static constexpr glm::vec3 kTowerAt{-2.8f, 0.0f, 4.6f};

    static constexpr float kRoadHalfWidth = 0.9f;
    static constexpr float kRoadDepth = 0.4f;
    // The round platform the tower and walls stand on, and the spike under it that keeps a
    // sunk tower out of sight from every side: a closed solid holds the whole sunk stack.
    static constexpr float kIslandRadius = 2.9f;
    static constexpr float kIslandRimDepth = 0.8f;
    static constexpr float kIslandSpikeRadius = 1.3f;
    static constexpr float kIslandSpikeDepth = 12.0f;

    // A tier: 16 segments between two radii. Each segment is a little lower than the tier step
    // and a little narrower than its share of the ring, so tiers and segments read apart and
    // a sunk tier's top stays just below the road surface.
    static constexpr int kSegmentsPerTier = 16;
    static constexpr float kSegmentDegrees = 360.0f / kSegmentsPerTier;
    static constexpr float kTierInnerRadius = 0.35f;
    static constexpr float kTierOuterRadius = 1.1f;
    static constexpr float kSegmentHalfHeight = 0.5f * CreateTower::kTierStep - 0.02f;

    // A wall piece: arcs at one radius, the first centred `firstArcDegrees` from the piece's +Z,
    // the others spread evenly around. Radii grow from Wall1 to Wall3 so turning walls pass
    // each other, and every arc is at most 50 degrees wide so that its convex collider stays
    // outside the ring inside it.
    struct WallRing
    {
        float innerRadius;
        float outerRadius;
        int arcCount;
        float arcDegrees;
        float firstArcDegrees;
    };
    static constexpr std::array<WallRing, 3> kWallRings{{
        {1.45f, 1.6f, 2, 50.0f, 0.0f},
        {1.75f, 1.9f, 2, 40.0f, 90.0f},
        {2.05f, 2.2f, 3, 25.0f, 60.0f},
    }};
    // Walls stand in the active tier's height band and wait sunk below the road until their
    // stage rises them; a stage's completion sinks them by a tier step again.
    static constexpr float kWallTop = 2.0f * kSegmentHalfHeight;
    static constexpr float kWallBevel = 0.03f;
    static constexpr float kWallWaitingHeight = -CreateTower::kTierStep;

    // The tank: its object always stands at kTankHeight (the mover's rule), its model hangs
    // down to the road. The muzzle is at the active tier's centre height, which is half a tier
    // step above the tower's resting height 0.
    static constexpr float kTankHeight = 1.0f;
    static constexpr float kMuzzleHeight = 0.5f * CreateTower::kTierStep;
    static constexpr float kTurretBaseHeight = 0.22f;  // above the road
    static constexpr float kBarrelHeightInTurret = kMuzzleHeight - kTurretBaseHeight;
    static constexpr float kBarrelStartInTurret = 0.1f;
    static constexpr float kBarrelLength = 0.42f;
    static constexpr float kMuzzleAheadInTurret = kBarrelStartInTurret + kBarrelLength + 0.04f;

    static constexpr float kSkyRadius = 150.0f;
};

}  // namespace spinshot
