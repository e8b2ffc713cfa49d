// Keeps the numbers of an autoplay run per level: stages, shots, hits, the hits the stages
// asked for, failed attempts, continues, frames and game seconds. It watches the game's state
// at the end of each frame and hears the offer's Continued and the shooter's Fired; --stats
// prints its lines when the run ends.
#pragma once

#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace spinshot {

class GameController;
class ShootingPlayer;
class UIController;
class World;

struct LevelStats
{
    int level = 0;
    int stages = 0;
    int shots = 0;
    int hits = 0;        // segments painted by shots in the attempt that completed the level
    int targetHits = 0;  // what the stages of that attempt asked for: tiers x hits per tier
    int fails = 0;       // attempts that ended in a restart
    int continues = 0;   // failed shots played on after a rewarded video, in the same attempt
    long long frames = 0;
    double gameSeconds = 0.0;
};

class RunStats
{
public:
    explicit RunStats(World& world);
    RunStats(const RunStats&) = delete;
    RunStats& operator=(const RunStats&) = delete;

    const std::vector<LevelStats>& Completed() const { return completed; }
    // The level-complete panel is up in the current scene.
    bool LevelCompleteShown() const { return levelCompleteShown; }
    // One line per completed level and a total line.
    std::vector<std::string> Lines() const;

private:
    void Observe();
    void BeginAttempt();

    World* world;
    int sceneLoads = -1;
    Handle<GameController> controller;
    Handle<ShootingPlayer> shooter;
    Handle<UIController> ui;
    LevelStats current;
    bool levelCompleteShown = false;
    int lastTierHits = 0;
    int lastRemainingTiers = 0;
    int lastTarget = 0;
    std::vector<LevelStats> completed;
};

}  // namespace spinshot
