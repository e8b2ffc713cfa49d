// The rule watcher on the real game scene: it reads the level's counts, the panels, the offer,
// the shots that leave through the pointer queue and the saved Level, passes a level played by
// the rules, and names the first rule the scene breaks when a test makes it break one.
#include "tools/autoplay/RuleWatcher.h"

#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Random.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/AdOverlayScreen.h"
#include "engine/ui/EventSystem.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/SecondChance.h"
#include "game/scenes/GameScene.h"
#include "game/settings/GameSettings.h"
#include "game/ui/UIController.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>

namespace spinshot {
namespace {

constexpr const char* kLevelKey = "spinshot.Level";
// Long enough for the first stage's tower to rise.
constexpr int kRiseFrames = 180;
constexpr int kHitBudget = 200;

class RuleWatcherTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        Result<GameSettings> settings =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(settings.Ok()) << settings.Error();
        // The same stage whatever ran before in this process.
        Random::Seed(11);
        GameScene::Register(world, settings.Value());
        world.LoadSceneNow(GameScene::kSceneName);
        Step(kRiseFrames);
        ASSERT_EQ(GameController::Instance().MovingTowerCount(), 0);
        ASSERT_FALSE(watcher.Breach()) << watcher.Breach()->Line();
    }

    // Counts hits as the projectile would, frame by frame, until level 1's only stage is done.
    void CompleteTheLevel()
    {
        for (int hits = 0; hits < kHitBudget && !UIController::Instance().IsLevelComplete();
             ++hits) {
            GameController::Instance().RegisterPaintedSegment();
            Step();
        }
        ASSERT_TRUE(UIController::Instance().IsLevelComplete());
    }

    PointerInput input{world};
    EventSystem events{world, input};
    PhysicsSystem physics{world};
    RecordingDevice device{world};
    SimulatedAdNetwork network{AdSettings{}, AdTiming::FrameClock, 5};
    MobileAds ads{world, network};
    AdOverlayScreen overlay{world, input, network, AdSettings{}};
    RuleWatcher watcher{world};
};

TEST_F(RuleWatcherTest, ASceneThatKeepsTheRulesPasses)
{
    // A tap on the firing surface, as a finger makes it.
    glm::vec2 tap = input.ScreenSize() * glm::vec2(0.5f, 0.6f);
    input.Press(0, tap);
    Step(2);
    input.Release(0, tap);
    Step();
    EXPECT_EQ(watcher.ShotsSeen(), 1);
    Step(60);
    ASSERT_FALSE(SecondChance::Instance().IsOffering()) << "the shot missed";
    CompleteTheLevel();
    Step(30);
    EXPECT_EQ(store.GetInt(kLevelKey, 0), 2);
    EXPECT_FALSE(watcher.Breach()) << watcher.Breach()->Line();
}

// The game refuses an offer over a won level, so the watcher's reading of the offer is shown
// with a hit counted behind one.
TEST_F(RuleWatcherTest, AHitCountedBehindTheOfferIsNamed)
{
    Step(10);
    SecondChance::Instance().Offer();
    Step();
    ASSERT_FALSE(watcher.Breach()) << watcher.Breach()->Line();
    GameController::Instance().RegisterPaintedSegment();
    Step();
    ASSERT_TRUE(watcher.Breach());
    EXPECT_EQ(watcher.Breach()->Line(),
              "rule broken at level 1, frame " + std::to_string(Time::FrameCount()) +
                  ": a hit counted while the second-chance offer was open");
}

TEST_F(RuleWatcherTest, ASavedLevelChangedBehindTheGameIsNamed)
{
    Step(10);
    store.SetInt(kLevelKey, 5);
    Step();
    ASSERT_TRUE(watcher.Breach());
    EXPECT_EQ(watcher.Breach()->rule, "the saved Level rose from 1 to 5 with no level completed");
}

}  // namespace
}  // namespace spinshot
