// The difficulty curve: turns a level and stage number into one stage's tiers, hit target,
// turning speeds and directions, walls and pre-painting, and has GameController set it up.
// MovePlayer calls ConfigureStage whenever the tank stands at a stage point.
#pragma once

#include "game/core/Singleton.h"

#include <limits>

namespace spinshot {

// Upper bounds on what the schedule asks of a level, from the "difficulty" section of
// content/game.json. The shipped game caps only the level: a level's towers grow with its
// number without end, and the largest one must still be built within a frame. A long test run
// caps the rest, since a level's length grows with its number too, while walls, turning and
// pre-painting still follow the level number.
struct DifficultyCaps
{
    static constexpr int kMinHitTarget = 2;
    static constexpr int kMaxHitTarget = 12;  // the hit-icon row holds at least this many
    static constexpr int kDefaultMaxLevel = 500;

    int maxLevel = kDefaultMaxLevel;  // a stored level above it plays as it

    int maxStages = std::numeric_limits<int>::max();  // stages of one level
    int maxTiers = std::numeric_limits<int>::max();   // tiers of one stage's tower
    int maxHitsPerTier = kMaxHitTarget;
};

class Complexity final : public Singleton<Complexity>
{
public:
    static constexpr int kMinHitTarget = DifficultyCaps::kMinHitTarget;
    static constexpr int kMaxHitTarget = DifficultyCaps::kMaxHitTarget;

    DifficultyCaps caps;  // the scene builder copies the settings' caps here

    // Sets up the stage whose "Playground" point is `pointIndex`; `stage` counts from 1.
    void ConfigureStage(int pointIndex, int level, int stage);
    // Tiers of the tower that ConfigureStage builds for that stage; the camera frames a stage
    // ahead by it before the tower is built.
    int TierCount(int level, int stage) const;
    // Hides the current stage's walls that `level` does not use yet.
    void SetWallVisibility(int level);
};

}  // namespace spinshot
