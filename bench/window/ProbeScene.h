// The bare GL probe's "inst" scene built from engine objects, for the window bench to draw with
// the game's renderer: 15 pieces of 12 turning ring tiers of 16 boxes and a core box, and 3
// turning walls, 2898 boxes in the probe's layout, seen from its camera under its light.
#pragma once

namespace spinshot {

class World;

class ProbeScene
{
public:
    static constexpr int kPieces = 15;
    static constexpr int kTiers = 12;
    static constexpr int kSegments = 16;
    static constexpr int kWalls = 3;
    static constexpr int kBoxes = kPieces * (kTiers * kSegments + 1) + kWalls;

    // Creates the camera, the light and every box in `world`.
    static void Build(World& world);
};

}  // namespace spinshot
