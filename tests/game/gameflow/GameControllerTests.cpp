// The level run: the level loaded and written back, hit counting into tier clearing, the last
// tier's half step completing the stage in the same call, the hit-icon row, and stage and
// level completion with the saved level and the bonus object.
#include "engine/time/Time.h"
#include "tests/game/gameflow/GameflowScene.h"

#include <limits>
#include <ostream>

namespace spinshot::testing_gameflow {
namespace {

constexpr int kFramesToRise = 60;  // a two-tier tower rises in 0.3 s

class GameControllerTest : public GameflowScene
{
protected:
    GameObject& Icon(int k) { return *controller->hitIcons[static_cast<std::size_t>(k)]; }
    GameObject& IconChild(int k, const char* name)
    {
        return Icon(k).GetTransform().Find(name)->GetGameObject();
    }
    Color IconColor(int k) { return IconChild(k, "BallIcon").GetComponent<Image>()->color; }

    // The row shows `target` icons with the first `hits` as empty slots.
    void ExpectRow(int target, int hits)
    {
        for (int k = 0; k < kIconCount; ++k) {
            SCOPED_TRACE("icon " + std::to_string(k));
            EXPECT_EQ(Icon(k).ActiveSelf(), k < target);
            if (k >= target)
                continue;
            EXPECT_EQ(IconChild(k, "BallIcon").ActiveSelf(), k >= hits);
            EXPECT_EQ(IconChild(k, "BallBackground").ActiveSelf(), k >= hits);
        }
    }
    void RunFramesToStandTower()
    {
        Step(kFramesToRise);
        ASSERT_FALSE(controller->Tower()->IsRising());
        ASSERT_EQ(controller->Tower()->GetTransform().LocalPosition().y, 0.0f);
    }
};

TEST_F(GameControllerTest, LoadsTheLevelWritesItBackAndShowsIt)
{
    world.BeginDeferAwake();
    GameController& fresh = world.CreateObject("GameController").AddComponent<GameController>();
    fresh.levelText = Handle<Text>(world.CreateObject("LevelText").AddComponent<Text>());
    world.EndDeferAwake();

    EXPECT_EQ(fresh.Level(), 1);
    EXPECT_EQ(fresh.StageCount(), 1);
    EXPECT_EQ(SaveManager::LoadInt("Level", 0), 1);
    EXPECT_EQ(fresh.levelText->text, "1");
    EXPECT_EQ(Time::TargetFrameRate(), 60);
}

TEST_F(GameControllerTest, StageCountFollowsTheLevelUpToItsCap)
{
    struct Row
    {
        int level;
        int maxStages;
        int stages;
    };
    for (const Row& row :
         {Row{1, 1, 1}, Row{20, 2, 2}, Row{20, 4, 4}, Row{20, 100, 4}, Row{200, 3, 3}}) {
        SaveManager::SaveValue("Level", row.level);
        world.BeginDeferAwake();
        GameController& fresh = world.CreateObject("GameController").AddComponent<GameController>();
        fresh.maxStageCount = row.maxStages;
        world.EndDeferAwake();
        EXPECT_EQ(fresh.StageCount(), row.stages)
            << "level " << row.level << " cap " << row.maxStages;
        world.Destroy(fresh.GetGameObject());
    }
}

TEST_F(GameControllerTest, AStoredLevelOutsideWhatTheGameBuildsIsPutRightAndSaved)
{
    constexpr int kLargest = 500;
    struct Row
    {
        int stored;
        int played;
    };
    for (const Row& row : {Row{-20, 1}, Row{-5, 1}, Row{0, 1}, Row{1, 1}, Row{kLargest, kLargest},
                           Row{kLargest + 1, kLargest}, Row{100000, kLargest},
                           Row{std::numeric_limits<int>::max(), kLargest},
                           Row{std::numeric_limits<int>::min(), 1}}) {
        SaveManager::SaveValue("Level", row.stored);
        world.BeginDeferAwake();
        GameController& fresh = world.CreateObject("GameController").AddComponent<GameController>();
        fresh.maxLevel = kLargest;
        world.EndDeferAwake();
        EXPECT_EQ(fresh.Level(), row.played) << "stored " << row.stored;
        EXPECT_EQ(SaveManager::LoadInt("Level", 0), row.played) << "stored " << row.stored;
        world.Destroy(fresh.GetGameObject());
    }
}

TEST_F(GameControllerTest, AtTheLargestLevelACompletionPlaysItAgain)
{
    BuildGame(4, 2, 4);
    Step();
    for (int stage = 1; stage <= controller->StageCount(); ++stage) {
        ClearStage();
        if (stage < controller->StageCount()) {
            ASSERT_TRUE(DriveUntilStanding());
        }
    }
    ASSERT_TRUE(interface->IsLevelComplete());
    EXPECT_EQ(SaveManager::LoadInt("Level", 0), 4);
}

TEST_F(GameControllerTest, TheTargetHitClearsTheTierAndTheLastTierCompletesTheStage)
{
    BuildGame(5);  // stage 1 of level 5: two tiers, two stages
    Step();
    RunFramesToStandTower();
    ASSERT_EQ(controller->RemainingTiers(), 2);
    const int target = controller->TierHitTarget();
    CreateTower& tower = *controller->Tower();
    const RotateTower& turning = *tower.GetGameObject().GetComponent<RotateTower>();

    for (int hit = 1; hit < target; ++hit)
        Hit();
    EXPECT_EQ(controller->TierHits(), target - 1);
    EXPECT_EQ(controller->RemainingTiers(), 2);
    EXPECT_FALSE(tower.IsLowering());
    ExpectRow(target, target - 1);

    Hit();
    EXPECT_EQ(controller->TierHits(), 0);
    EXPECT_EQ(controller->RemainingTiers(), 1);
    EXPECT_TRUE(tower.IsLowering());
    EXPECT_TRUE(turning.rotating);
    ExpectRow(target, 0);
    // The whole cleared tier takes the last paint; its "core0" child is left alone.
    for (int s = 0; s < kSegmentsPerTier; ++s)
        EXPECT_EQ(Segment(0, s).PaintMaterial(), playerPaint) << "segment " << s;
    EXPECT_EQ(Segment(0, kSegmentsPerTier).GetGameObject().name, "core0");
    EXPECT_EQ(Segment(0, kSegmentsPerTier).PaintMaterial(), nullptr);
    EXPECT_EQ(Segment(1, 1).PaintMaterial(), nullptr) << "the next tier is untouched";
    Step(kFramesToRise);
    EXPECT_FLOAT_EQ(tower.GetTransform().LocalPosition().y, -0.6f);

    for (int hit = 1; hit < target; ++hit)
        Hit();
    EXPECT_EQ(controller->currentStage, 1);
    Hit();
    EXPECT_EQ(controller->RemainingTiers(), 0);
    EXPECT_EQ(controller->currentStage, 2);
    EXPECT_FALSE(turning.rotating);
    EXPECT_EQ(mover->moveState, MoveState::Driving);
    for (CreateTower* wall : {controller->Wall1(), controller->Wall2(), controller->Wall3()})
        EXPECT_TRUE(wall->IsLowering()) << wall->GetGameObject().name;
    for (int k = 0; k < kIconCount; ++k)
        EXPECT_FALSE(Icon(k).ActiveSelf()) << "icon " << k;
    Step(kFramesToRise);
    EXPECT_FLOAT_EQ(tower.GetTransform().LocalPosition().y, -0.9f);
}

TEST_F(GameControllerTest, HitIconsShowTheTargetWithHitsAsEmptySlotsInTheIconColour)
{
    BuildGame(1);  // three hits per tier
    Step();
    // The row is refreshed 0.1 s after the set-up, not at once.
    EXPECT_TRUE(Icon(kIconCount - 1).ActiveSelf());
    Step(4);  // 0.07 s later
    EXPECT_TRUE(Icon(kIconCount - 1).ActiveSelf());
    Step(4);  // 0.13 s later
    ExpectRow(3, 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(IconColor(k), iconMaterial->GetColor()) << "icon " << k;

    // Every refresh reads the material's colour anew.
    const Color recoloured(1.0f, 1.0f, 0.0f, 1.0f);
    iconMaterial->SetColor(recoloured);
    Hit();
    ExpectRow(3, 1);
    EXPECT_EQ(IconColor(1), recoloured);
    EXPECT_EQ(IconColor(2), recoloured);
    EXPECT_NE(IconColor(0), recoloured) << "a scored slot keeps its old colour";
}

struct LevelRun
{
    int level;
    int stages;
    bool bonus;
};

std::ostream& operator<<(std::ostream& out, const LevelRun& run)
{
    return out << "level " << run.level;
}

class LevelRunTest : public GameControllerTest, public testing::WithParamInterface<LevelRun>
{};

TEST_P(LevelRunTest, PlaysEveryStageThenSavesTheNextLevelAndShowsThePanel)
{
    const LevelRun& run = GetParam();
    BuildGame(run.level);
    Step();
    ASSERT_EQ(controller->StageCount(), run.stages);
    EXPECT_EQ(controller->levelText->text, std::to_string(run.level));

    for (int stage = 1; stage <= run.stages; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        ASSERT_EQ(controller->currentStage, stage);
        ASSERT_EQ(controller->Tower(), &TowerOfPiece(2 * (stage - 1)));
        ClearStage();
        EXPECT_EQ(controller->bonusObject->ActiveSelf(), run.bonus);
        if (stage == run.stages)
            break;
        EXPECT_FALSE(interface->IsLevelComplete());
        EXPECT_EQ(SaveManager::LoadInt("Level", 0), run.level);
        ASSERT_EQ(mover->moveState, MoveState::Driving);
        controller->bonusObject->SetActive(false);  // to see the next completion show it
        ASSERT_TRUE(DriveUntilStanding());
    }

    EXPECT_EQ(mover->moveState, MoveState::Standing);
    EXPECT_TRUE(interface->IsLevelComplete());
    EXPECT_TRUE(interface->levelCompleteGroup->interactable);
    EXPECT_EQ(controller->Level(), run.level + 1);
    EXPECT_EQ(SaveManager::LoadInt("Level", 0), run.level + 1);
    // The HUD names the level just played until the next one loads.
    EXPECT_EQ(controller->levelText->text, std::to_string(run.level));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRunTest,
                         testing::Values(LevelRun{1, 1, false}, LevelRun{4, 2, true},
                                         LevelRun{5, 2, false}, LevelRun{8, 2, true},
                                         LevelRun{10, 3, false}));

}  // namespace
}  // namespace spinshot::testing_gameflow
