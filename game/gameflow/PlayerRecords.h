// The player's records, kept for the Records panel: levels completed, shots fired, hits, the
// longest run of hits without a fail, stages cleared without a fail and the time played. Each
// is saved as it changes, so a game killed at any moment keeps them. It listens to the game
// controller's and the shooter's events from the scene's start; the panel reads it.
#pragma once

#include "game/core/Singleton.h"

#include <optional>

namespace spinshot {

class PlayerRecords final : public Singleton<PlayerRecords>
{
public:
    static constexpr const char* kLevelsCompletedKey = "RecordLevelsCompleted";
    static constexpr const char* kShotsKey = "RecordShots";
    static constexpr const char* kHitsKey = "RecordHits";
    static constexpr const char* kBestStreakKey = "RecordBestStreak";
    // The run of hits going on now: it carries over from level to level and from one run of
    // the game to the next until a shot fails.
    static constexpr const char* kStreakKey = "RecordStreak";
    static constexpr const char* kCleanStagesKey = "RecordCleanStages";
    static constexpr const char* kPlaySecondsKey = "RecordPlaySeconds";

    int LevelsCompleted() const { return levelsCompleted; }
    int Shots() const { return shots; }
    int Hits() const { return hits; }
    int BestStreak() const { return bestStreak; }
    int Streak() const { return streak; }
    int CleanStages() const { return cleanStages; }
    // Whole seconds of game time spent in the game scene (a paused game's time stands still).
    int PlaySeconds() const { return playSeconds; }
    // Whole per cent of the shots that hit, rounded down; none before the first shot.
    std::optional<int> AccuracyPercent() const;

    // One call per event of the play. Counts stop at the largest int instead of wrapping.
    void CountShot();
    void CountHit();
    // The streak ends, and the stage being played can no longer count as clean.
    void CountFail();
    // The stage just cleared counts as clean when none of its shots failed since it was set
    // up, or since the scene was loaded: a restart gives the stage a fresh start.
    void CountStage();
    void CountLevel();
    // Game seconds; saved each time the total passes half a second, so it never lags behind
    // by more than that.
    void AddPlayTime(double seconds);

    // Reads every record; a stored value below 0 (a damaged store) is put right as 0.
    void Awake() override;
    // Subscribes to the scene's GameController and ShootingPlayer.
    void Start() override;
    void Update() override;

private:
    int levelsCompleted = 0;
    int shots = 0;
    int hits = 0;
    int bestStreak = 0;
    int streak = 0;
    int cleanStages = 0;
    int playSeconds = 0;
    bool stageFailed = false;
    int playSecondsAtLoad = 0;
    double secondsSinceLoad = 0.0;
};

}  // namespace spinshot
