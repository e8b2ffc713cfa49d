// The records follow the play's events in the game flow and are saved as each changes: a hit
// (and the longest run of hits), a shot, a failed shot, a continue after it, a stage cleared
// with and without a fail, a completed level, the time played; they carry over to the next
// scene load, and a damaged store is put right.
#include "game/gameflow/PlayerRecords.h"

#include "engine/time/Time.h"
#include "game/gameflow/SecondChance.h"
#include "game/shooting/ShootingPlayer.h"
#include "tests/game/gameflow/GameflowScene.h"

#include <limits>
#include <string>

namespace spinshot::testing_gameflow {
namespace {

using P = PlayerRecords;

constexpr const char* kSceneName = "Game";

class PlayerRecordsTest : public GameflowScene
{
protected:
    void TearDown() override
    {
        Time::SetTimeScale(1.0f);
        GameflowScene::TearDown();
    }

    // The records a player brings to this level: a run of 3 hits going on, 5 the longest.
    void Seed()
    {
        Save(P::kLevelsCompletedKey, 4);
        Save(P::kShotsKey, 40);
        Save(P::kHitsKey, 30);
        Save(P::kStreakKey, 3);
        Save(P::kBestStreakKey, 5);
        Save(P::kCleanStagesKey, 6);
        Save(P::kPlaySecondsKey, 100);
    }
    // The flow at `level` with the records on an object of their own, as a scene that a
    // restart or the next level loads again at the saved level; started.
    void Play(int level)
    {
        SaveManager::SaveValue("Level", level);
        world.RegisterScene(kSceneName, [this](World& w) {
            BuildGame(SaveManager::LoadInt("Level", 1));
            w.CreateObject("PlayerRecords").AddComponent<PlayerRecords>();
        });
        world.LoadSceneNow(kSceneName);
        Step();
        records = world.FindObjectOfType<PlayerRecords>();
        ASSERT_NE(records, nullptr);
    }
    // The scene again, as the offer's restart or the next level's button load it.
    void Reload()
    {
        controller->RestartLevel();
        Step(2);  // the load at the end of the first frame, the scene's start in the second
        records = world.FindObjectOfType<PlayerRecords>();
        ASSERT_NE(records, nullptr);
    }
    void Save(const char* key, int value) { store.SetInt(SaveManager::KeyPrefix() + key, value); }
    int Saved(const char* key) const { return store.GetInt(SaveManager::KeyPrefix() + key, -1); }
    // The stage's hits short of clearing it.
    void HitsShortOfTheStage()
    {
        while (controller->RemainingTiers() > 1 ||
               controller->TierHits() < controller->TierHitTarget() - 1)
            Hit();
    }
    void ExpectSaved()
    {
        EXPECT_EQ(Saved(P::kLevelsCompletedKey), records->LevelsCompleted());
        EXPECT_EQ(Saved(P::kShotsKey), records->Shots());
        EXPECT_EQ(Saved(P::kHitsKey), records->Hits());
        EXPECT_EQ(Saved(P::kStreakKey), records->Streak());
        EXPECT_EQ(Saved(P::kBestStreakKey), records->BestStreak());
        EXPECT_EQ(Saved(P::kCleanStagesKey), records->CleanStages());
    }

    PlayerRecords* records = nullptr;
};

TEST_F(PlayerRecordsTest, AHitCountsAndLengthensTheRunThatBeatsTheLongestOnce)
{
    Seed();
    Play(5);
    Hit();
    EXPECT_EQ(records->Hits(), 31);
    EXPECT_EQ(records->Streak(), 4);
    EXPECT_EQ(records->BestStreak(), 5);
    Hit();
    Hit();
    EXPECT_EQ(records->Hits(), 33);
    EXPECT_EQ(records->Streak(), 6);
    EXPECT_EQ(records->BestStreak(), 6);
    EXPECT_EQ(records->Shots(), 40) << "hits are painted here without shots";
    ExpectSaved();
}

TEST_F(PlayerRecordsTest, AShotCountsOnceTheShooterFiresIt)
{
    Seed();
    Play(5);
    ShootingPlayer::Instance().Fired.Invoke();
    ShootingPlayer::Instance().Fired.Invoke();
    EXPECT_EQ(records->Shots(), 42);
    EXPECT_EQ(records->Hits(), 30);
    EXPECT_EQ(records->AccuracyPercent(), 71);
    ExpectSaved();
}

TEST_F(PlayerRecordsTest, AFailEndsTheRunAndTheStageIsNoLongerClean)
{
    Seed();
    Play(5);
    Hit();
    controller->LoseRound();
    ASSERT_TRUE(SecondChance::Instance().IsOffering());
    EXPECT_EQ(records->Streak(), 0);
    EXPECT_EQ(records->BestStreak(), 5);
    EXPECT_EQ(records->Hits(), 31);
    ExpectSaved();

    // The offer's restart plays the level again from a fresh start: clean once cleared.
    Reload();
    EXPECT_EQ(records->Streak(), 0);
    EXPECT_EQ(records->Hits(), 31);
    ClearStage();
    EXPECT_EQ(records->CleanStages(), 7);
}

TEST_F(PlayerRecordsTest, AContinueKeepsTheHitsButNotTheRunNorACleanStage)
{
    Seed();
    Play(5);
    HitsShortOfTheStage();
    int hitsBefore = records->Hits();
    controller->LoseRound();
    SecondChance::Instance().Continued.Invoke();
    EXPECT_EQ(records->Streak(), 0);
    EXPECT_EQ(records->Hits(), hitsBefore);

    Hit();  // the stage's last hit, after the continue
    ASSERT_EQ(controller->currentStage, 2);
    EXPECT_EQ(records->Streak(), 1);
    EXPECT_EQ(records->Hits(), hitsBefore + 1);
    EXPECT_EQ(records->CleanStages(), 6) << "a continued stage had a fail";
    ExpectSaved();
}

TEST_F(PlayerRecordsTest, AStageWithoutAFailCountsAsClean)
{
    Seed();
    Play(5);
    ClearStage();
    ASSERT_EQ(controller->currentStage, 2);
    EXPECT_EQ(records->CleanStages(), 7);
    EXPECT_EQ(records->LevelsCompleted(), 4) << "level 5 has a stage to go";

    // A fail in the next stage spoils only that one.
    ASSERT_TRUE(DriveUntilStanding());
    controller->LoseRound();
    SecondChance::Instance().Continued.Invoke();
    ClearStage();
    EXPECT_EQ(records->CleanStages(), 7);
    ExpectSaved();
}

TEST_F(PlayerRecordsTest, ACompletedLevelCounts)
{
    Seed();
    Play(1);
    ClearStage();
    ASSERT_TRUE(interface->IsLevelComplete());
    EXPECT_EQ(records->LevelsCompleted(), 5);
    EXPECT_EQ(records->CleanStages(), 7);
    ExpectSaved();
}

TEST_F(PlayerRecordsTest, TheRecordsAndTheRunGoingOnCarryOverToTheNextLevel)
{
    Play(1);
    ClearStage();
    int hits = records->Hits();
    ASSERT_GT(hits, 0);
    Reload();  // the next level: the saved Level is one up
    ASSERT_EQ(controller->Level(), 2);
    EXPECT_EQ(records->Hits(), hits);
    EXPECT_EQ(records->Streak(), hits);
    EXPECT_EQ(records->LevelsCompleted(), 1);
    Hit();
    EXPECT_EQ(records->BestStreak(), hits + 1);
}

TEST_F(PlayerRecordsTest, TheTimePlayedCountsGameTimeAndIsSavedWithinHalfASecond)
{
    Seed();
    Play(5);
    Step(89);  // 1.5 s with the first frame
    EXPECT_EQ(records->PlaySeconds(), 102);
    EXPECT_EQ(Saved(P::kPlaySecondsKey), 102);
    // A paused game's time stands still.
    Time::SetTimeScale(0.0f);
    Step(600);
    EXPECT_EQ(Saved(P::kPlaySecondsKey), 102);
    Time::SetTimeScale(1.0f);
    Step(60);
    EXPECT_EQ(Saved(P::kPlaySecondsKey), 103);
}

TEST_F(PlayerRecordsTest, ADamagedStoreIsPutRight)
{
    Save(P::kHitsKey, -7);
    Save(P::kStreakKey, 9);
    Save(P::kBestStreakKey, 4);  // shorter than the run going on
    Play(5);
    EXPECT_EQ(records->Hits(), 0);
    EXPECT_EQ(Saved(P::kHitsKey), 0);
    EXPECT_EQ(records->BestStreak(), 9);
    EXPECT_EQ(Saved(P::kBestStreakKey), 9);
}

TEST_F(PlayerRecordsTest, CountsStopAtTheLargestInt)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    Seed();
    Save(P::kHitsKey, kMax);
    Save(P::kStreakKey, kMax);
    Save(P::kBestStreakKey, kMax);
    Save(P::kShotsKey, kMax);
    Play(5);
    Hit();
    ShootingPlayer::Instance().Fired.Invoke();
    EXPECT_EQ(records->Hits(), kMax);
    EXPECT_EQ(records->Streak(), kMax);
    EXPECT_EQ(records->Shots(), kMax);
    EXPECT_EQ(records->AccuracyPercent(), 100);
    ExpectSaved();
}

}  // namespace
}  // namespace spinshot::testing_gameflow
