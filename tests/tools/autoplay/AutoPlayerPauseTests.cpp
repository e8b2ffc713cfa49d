// A paused bot keeps its hands still and its eyes open: it fires nothing while paused, and
// since it went on watching the tower turn, it plays on after the pause without a failed shot.
#include "tools/autoplay/AutoPlayer.h"

#include "game/gameflow/GameController.h"
#include "game/gameflow/SecondChance.h"
#include "tests/tools/capture/CaptureFixture.h"

#include <gtest/gtest.h>

#include <tuple>

namespace spinshot {
namespace {

constexpr int kFrameBudget = 60 * 60;
constexpr int kHitsAfter = 3;

class AutoPlayerPauseTest : public test::CaptureFixture,
                            public testing::WithParamInterface<std::tuple<int, int>>
{};

TEST_P(AutoPlayerPauseTest, FiresNothingWhilePausedAndHitsWithoutAFailAfterIt)
{
    store.SetInt("spinshot.Level", std::get<0>(GetParam()));
    Open(GameScene::kSceneName);
    GameController& controller = GameController::Instance();
    for (int frame = 0; frame < kFrameBudget && controller.TierHits() == 0; ++frame)
        Step();
    ASSERT_EQ(controller.TierHits(), 1) << "no first hit";

    bot->SetPaused(true);
    int taps = bot->Taps();
    for (int i = 0; i < std::get<1>(GetParam()); ++i) {
        Step();
        ASSERT_EQ(bot->Taps(), taps) << "fired while paused";
    }
    bot->SetPaused(false);

    // A few more hits show it has its aim back; a short level may end first.
    int hits = 0;
    int lastTierHits = controller.TierHits();
    int lastRemaining = controller.RemainingTiers();
    bool failed = false;
    for (int i = 0; i < kFrameBudget && hits < kHitsAfter && !controller.IsLevelComplete(); ++i) {
        Step();
        if (controller.TierHits() > lastTierHits || controller.RemainingTiers() < lastRemaining)
            ++hits;
        lastTierHits = controller.TierHits();
        lastRemaining = controller.RemainingTiers();
        failed = failed || SecondChance::Instance().IsOffering();
    }
    EXPECT_TRUE(hits >= kHitsAfter || controller.IsLevelComplete())
        << "the bot hit " << hits << " times after the pause";
    EXPECT_FALSE(failed) << "a shot failed after the pause";
}

// Levels whose towers turn at one pace, and later ones that speed up, slow down and turn
// back; paused for a few frames, and for longer than a tower takes to change its pace.
INSTANTIATE_TEST_SUITE_P(LevelsAndFrames, AutoPlayerPauseTest,
                         testing::Combine(testing::Values(1, 10, 40), testing::Values(7, 150)));

}  // namespace
}  // namespace spinshot
