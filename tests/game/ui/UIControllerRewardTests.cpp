// The coins button with the real ads manager over the simulated network: every video watched to
// its end pays the reward once, a video closed early pays nothing.
#include "engine/ui/Button.h"
#include "game/core/SaveManager.h"
#include "game/shop/MoneyController.h"
#include "game/ui/UIController.h"
#include "tests/game/ads/AdsSceneFixture.h"

#include <gtest/gtest.h>

namespace spinshot {
namespace {

// The scene joins the save, money, ad panel and UI controller objects, and the fixture loads it
// and runs one frame before a test begins. From there a test presses the coins button once a video
// is ready, lets simulated time pass, closes the video and compares the balance, so the reward is
// followed from the network through to MoneyController.
constexpr const char* kSceneName = "Coins";
constexpr int kReward = 50;

class UIControllerRewardTest : public test::AdsSceneFixture
{
protected:
    UIControllerRewardTest()
    {
        world.RegisterScene(kSceneName, [this](World& w) {
            w.CreateObject("SaveManager").AddComponent<SaveManager>();
            w.CreateObject("MoneyController").AddComponent<MoneyController>();
            GameObject& canvas = w.CreateObject("Canvas");
            UiBuilder::Fill(canvas);
            canvas.AddComponent<Canvas>();
            AdPanels::Add(w, canvas, sceneSettings);
            UIController& ui = w.CreateObject("UIController").AddComponent<UIController>();
            ui.rewardCoins = kReward;
            ui.rewardButton = Handle<Button>(w.CreateObject("Reward").AddComponent<Button>());
        });
        world.LoadSceneNow(kSceneName);
        Step(1, kStepSeconds);
    }

    // Waits for a video to be ready and presses the coins button.
    void PressForAVideo()
    {
        StepSeconds(1.5);
        ASSERT_TRUE(AdsManager::IsRewardedReady());
        UIController::Instance().rewardButton->onClick.Invoke();
        Step(1, kStepSeconds);
    }
    void CloseVideo()
    {
        ASSERT_TRUE(network->PressClose());
        Step(1, kStepSeconds);
    }
    int Money() { return MoneyController::Instance().GetMoney(); }
};

TEST_F(UIControllerRewardTest, EachVideoWatchedToItsEndPaysTheRewardOnce)
{
    for (int watched = 1; watched <= 2; ++watched) {
        SCOPED_TRACE(watched);
        PressForAVideo();
        // The balance must still be that of the earlier videos: 0 on the first round, 50 on the
        // second.
        EXPECT_EQ(Money(), (watched - 1) * kReward) << "paid before the video ended";
        WatchVideoToTheEnd();
        CloseVideo();
        StepSeconds(0.5);
        EXPECT_EQ(Money(), watched * kReward);
        // The saved amount has to follow the balance, 50 and then 100.
        EXPECT_EQ(SaveManager::LoadInt("Money", 0), watched * kReward);
    }
}

TEST_F(UIControllerRewardTest, AVideoClosedBeforeItsEndPaysNothing)
{
    PressForAVideo();
    StepSeconds(1.0);
    CloseVideo();
    // Waits a whole video length after the early close, so that a reward arriving late would still
    // be seen.
    StepSeconds(QuickSettings().videoLengthSeconds);

    EXPECT_EQ(Money(), 0);
}

}  // namespace
}  // namespace spinshot
