#include "game/gameflow/PlayerRecords.h"

#include "engine/time/Time.h"
#include "game/core/SaveManager.h"
#include "game/gameflow/GameController.h"
#include "game/shooting/ShootingPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace spinshot {

namespace {

constexpr int kMax = std::numeric_limits<int>::max();

int PlusOne(int value)
{
    return value < kMax ? value + 1 : kMax;
}

int Load(const char* key)
{
    return SaveManager::LoadIntInRange(key, 0, 0, kMax);
}

}  // namespace

std::optional<int> PlayerRecords::AccuracyPercent() const
{
    if (shots <= 0)
        return std::nullopt;
    // Hits never outnumber shots in play; a hand-edited store might make them.
    long long percent = 100LL * std::min(hits, shots) / shots;
    return static_cast<int>(percent);
}

void PlayerRecords::CountShot()
{
    shots = PlusOne(shots);
    SaveManager::SaveValue(kShotsKey, shots);
}

void PlayerRecords::CountHit()
{
    hits = PlusOne(hits);
    SaveManager::SaveValue(kHitsKey, hits);
    streak = PlusOne(streak);
    SaveManager::SaveValue(kStreakKey, streak);
    if (streak > bestStreak) {
        bestStreak = streak;
        SaveManager::SaveValue(kBestStreakKey, bestStreak);
    }
}

void PlayerRecords::CountFail()
{
    stageFailed = true;
    if (streak == 0)
        return;
    streak = 0;
    SaveManager::SaveValue(kStreakKey, streak);
}

void PlayerRecords::CountStage()
{
    if (!stageFailed) {
        cleanStages = PlusOne(cleanStages);
        SaveManager::SaveValue(kCleanStagesKey, cleanStages);
    }
    stageFailed = false;
}

void PlayerRecords::CountLevel()
{
    levelsCompleted = PlusOne(levelsCompleted);
    SaveManager::SaveValue(kLevelsCompletedKey, levelsCompleted);
}

void PlayerRecords::AddPlayTime(double seconds)
{
    if (!(seconds > 0.0))
        return;
    secondsSinceLoad += seconds;
    // Rounded, not cut: what a reload drops of the last second is as likely under as over.
    double total = static_cast<double>(playSecondsAtLoad) + std::round(secondsSinceLoad);
    int rounded = total >= static_cast<double>(kMax) ? kMax : static_cast<int>(total);
    if (rounded == playSeconds)
        return;
    playSeconds = rounded;
    SaveManager::SaveValue(kPlaySecondsKey, playSeconds);
}

void PlayerRecords::Awake()
{
    levelsCompleted = Load(kLevelsCompletedKey);
    shots = Load(kShotsKey);
    hits = Load(kHitsKey);
    streak = Load(kStreakKey);
    bestStreak = Load(kBestStreakKey);
    if (bestStreak < streak) {
        bestStreak = streak;
        SaveManager::SaveValue(kBestStreakKey, bestStreak);
    }
    cleanStages = Load(kCleanStagesKey);
    playSeconds = Load(kPlaySecondsKey);
    playSecondsAtLoad = playSeconds;
}

void PlayerRecords::Start()
{
    // The controller and the shooter live in this scene, as the records do; the handle keeps
    // a listener that outlived the records from touching them.
    Handle<PlayerRecords> self(this);
    GameController& controller = GameController::Instance();
    controller.HitCounted.AddListener([self] {
        if (self)
            self->CountHit();
    });
    controller.RoundLost.AddListener([self] {
        if (self)
            self->CountFail();
    });
    controller.StageCompleted.AddListener([self] {
        if (self)
            self->CountStage();
    });
    controller.LevelCompleted.AddListener([self] {
        if (self)
            self->CountLevel();
    });
    ShootingPlayer::Instance().Fired.AddListener([self] {
        if (self)
            self->CountShot();
    });
}

void PlayerRecords::Update()
{
    AddPlayTime(Time::DeltaTime());
}

}  // namespace spinshot
