// The difficulty curve: turns a level and stage number into one stage's tiers, hit target,
// turning speeds and directions, walls and pre-painting, and has GameController set it up.
// MovePlayer calls ConfigureStage whenever the tank stands at a stage point.
#pragma once

#include "game/core/Singleton.h"

namespace spinshot {

class Complexity final : public Singleton<Complexity>
{
public:
    static constexpr int kMinHitTarget = 2;
    static constexpr int kMaxHitTarget = 12;  // the hit-icon row holds at least this many

    // Sets up the stage whose "Playground" point is `pointIndex`; `stage` counts from 1.
    void ConfigureStage(int pointIndex, int level, int stage);
    // Hides the current stage's walls that `level` does not use yet.
    void SetWallVisibility(int level);
};

}  // namespace spinshot
