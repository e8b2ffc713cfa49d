// The ads manager: each reward request answered once (reward, early close, no video), nothing
// of an unloaded scene called, readiness, interstitials, and the video and reward panels.
#include "game/ads/AdsManager.h"

#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "tests/game/ads/AdsSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spinshot {
namespace {

using Calls = std::vector<std::string>;

class AdsManagerTest : public test::AdsSceneFixture
{
protected:
    // Loads the scene and waits for its first ads.
    void LoadWithAds()
    {
        Load();
        StepSeconds(1.0);
        ASSERT_TRUE(AdsManager::IsRewardedReady());
    }

    // A request whose callbacks write to the test's own log, which outlives every scene.
    void Request(const std::string& name)
    {
        AdsManager::ShowRewarded([this, name] { calls.push_back(name + " reward"); },
                                 [this, name] { calls.push_back(name + " closed"); });
    }

    // The SDK telling of the reward once more, as real networks sometimes do.
    void DuplicateReward()
    {
        RewardBasedVideoAd::Instance().OnAdRewarded.Invoke(RewardBasedVideoAd::Instance(),
                                                           {"coins", 50.0});
    }

    Animator& VideoPanel() { return *Manager().videoPanel; }
    Animator& RewardPanel() { return *Manager().rewardPanel; }
    Button& CloseButton()
    {
        return *VideoPanel()
                    .GetTransform()
                    .Find(AdPanels::kCloseButtonName)
                    ->GetGameObject()
                    .GetComponent<Button>();
    }

    Calls calls;
};

TEST_F(AdsManagerTest, AWatchedVideoPaysOnceEvenWhenTheRewardIsToldTwice)
{
    LoadWithAds();
    Request("first");
    WatchVideoToTheEnd();
    DuplicateReward();
    ASSERT_TRUE(network->PressClose());
    Step(1, kStepSeconds);
    DuplicateReward();

    EXPECT_EQ(calls, Calls{"first reward"});
}

TEST_F(AdsManagerTest, AVideoClosedBeforeItsRewardAnswersOnceWithTheClose)
{
    LoadWithAds();
    Request("first");
    StepSeconds(1.0);
    ASSERT_TRUE(network->PressClose());
    Step(1, kStepSeconds);
    DuplicateReward();  // a late reward of the closed video pays nothing
    StepSeconds(1.0);

    EXPECT_EQ(calls, Calls{"first closed"});
    EXPECT_EQ(network->RewardsGranted(), 0);
}

TEST_F(AdsManagerTest, WithNoVideoToShowTheRequestIsAnsweredAsClosedTheNextFrame)
{
    Load();
    ASSERT_FALSE(AdsManager::IsRewardedReady());
    Request("early");
    EXPECT_TRUE(calls.empty());  // not while the caller is still in its own call
    Step(1, kStepSeconds);
    EXPECT_EQ(calls, Calls{"early closed"});
    EXPECT_FALSE(network->CoversScreen());
}

TEST_F(AdsManagerTest, OnlyTheLatestRequestIsAnswered)
{
    LoadWithAds();
    Request("first");
    Request("second");  // takes over the video the first one showed
    WatchVideoToTheEnd();
    ASSERT_TRUE(network->PressClose());
    Step(1, kStepSeconds);
    EXPECT_EQ(calls, Calls{"second reward"});
}

TEST_F(AdsManagerTest, ARequestWhileAnInterstitialCoversTheScreenIsAnsweredAsClosed)
{
    LoadWithAds();
    AdsManager::ShowInterstitial();
    Request("first");
    Step(1, kStepSeconds);
    EXPECT_EQ(calls, Calls{"first closed"});
    EXPECT_TRUE(AdsManager::IsRewardedReady());  // still there for the next request
}

TEST_F(AdsManagerTest, ARequestWithoutCallbacksStillShowsTheVideoAndThePanels)
{
    LoadWithAds();
    AdsManager::ShowRewarded({});
    EXPECT_TRUE(network->CoversScreen());
    WatchVideoToTheEnd();
    ASSERT_TRUE(network->PressClose());
    Step(1, kStepSeconds);
    EXPECT_EQ(RewardPanel().TriggerFiredCount("Show"), 1);
}

struct ReloadCase
{
    const char* name;
    bool watchToTheEnd;
};

class AdsManagerReloadTest : public AdsManagerTest, public testing::WithParamInterface<ReloadCase>
{};

TEST_P(AdsManagerReloadTest, NothingOfAnUnloadedSceneIsCalled)
{
    LoadWithAds();
    Request("old scene");
    StepSeconds(1.0);
    Reload();  // the video plays on over the new scene
    ASSERT_TRUE(network->CoversScreen());
    if (GetParam().watchToTheEnd)
        WatchVideoToTheEnd();
    ASSERT_TRUE(network->PressClose());
    Step(1, kStepSeconds);
    DuplicateReward();

    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(network->RewardsGranted(), GetParam().watchToTheEnd ? 1 : 0);
    // The new scene's manager answers its own requests.
    StepSeconds(1.0);
    Request("new scene");
    WatchVideoToTheEnd();
    EXPECT_EQ(calls, Calls{"new scene reward"});
}

INSTANTIATE_TEST_SUITE_P(Videos, AdsManagerReloadTest,
                         testing::Values(ReloadCase{"Watched", true}, ReloadCase{"Closed", false}),
                         [](const testing::TestParamInfo<ReloadCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AdsManagerTest, ReadinessFollowsTheLoadedVideo)
{
    Load();
    EXPECT_FALSE(AdsManager::IsRewardedReady());
    StepSeconds(1.0);
    EXPECT_TRUE(AdsManager::IsRewardedReady());
    Request("first");
    EXPECT_FALSE(AdsManager::IsRewardedReady());
    StepSeconds(1.5 + kStepSeconds);  // the next check asks, and the next video loads
    EXPECT_TRUE(AdsManager::IsRewardedReady());
}

TEST_F(AdsManagerTest, ShowInterstitialShowsOnlyALoadedOne)
{
    Load();
    AdsManager::ShowInterstitial();
    EXPECT_FALSE(network->CoversScreen());
    StepSeconds(1.0);
    AdsManager::ShowInterstitial();
    std::optional<AdOverlay> overlay = network->Overlay();
    ASSERT_TRUE(overlay.has_value());
    EXPECT_EQ(overlay->format, AdFormat::Interstitial);
}

TEST_F(AdsManagerTest, TheVideoPanelPopsInAtEachRequestAndHidesAtTheReward)
{
    LoadWithAds();
    Animator& panel = VideoPanel();
    ASSERT_FALSE(panel.GetGameObject().ActiveSelf());
    Request("first");
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_EQ(panel.GetTransform().LocalScale(), glm::vec3(1.6f, 0.5f, 1.0f));
    EXPECT_TRUE(panel.IsTriggerSet("Show"));
    Step(1, kStepSeconds);
    EXPECT_EQ(panel.TriggerFiredCount("Show"), 1);

    WatchVideoToTheEnd();
    EXPECT_EQ(panel.TriggerFiredCount("Hide"), 1);
    EXPECT_EQ(RewardPanel().TriggerFiredCount("Show"), 1);
    EXPECT_TRUE(RewardPanel().GetGameObject().ActiveSelf());
    StepSeconds(sceneSettings.panelHideSeconds + kStepSeconds);
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
}

TEST_F(AdsManagerTest, AfterAnEarlyCloseTheVideoPanelWaitsForItsCloseButton)
{
    LoadWithAds();
    Request("first");
    StepSeconds(1.0);
    ASSERT_TRUE(network->PressClose());
    StepSeconds(2.0);
    Animator& panel = VideoPanel();
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_EQ(panel.TriggerFiredCount("Hide"), 0);

    CloseButton().onClick.Invoke();
    StepSeconds(sceneSettings.panelHideSeconds + kStepSeconds);
    EXPECT_EQ(panel.TriggerFiredCount("Hide"), 1);
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    EXPECT_EQ(RewardPanel().TriggerFiredCount("Show"), 0);
}

TEST_F(AdsManagerTest, TheCloseButtonKeepsOneActionHoweverOftenThePanelShows)
{
    LoadWithAds();
    Button& close = CloseButton();
    for (int request = 0; request < 3; ++request)
        AdsManager::ShowRewarded({});
    EXPECT_EQ(close.onClick.ListenerCount(), 1u);
    // Shown again, the panel is set to its starting scale every time.
    EXPECT_EQ(VideoPanel().GetTransform().LocalScale(), glm::vec3(1.6f, 0.5f, 1.0f));
}

TEST_F(AdsManagerTest, ARewardWhileTheVideoPanelIsHiddenDoesNotSetItsHide)
{
    LoadWithAds();
    Request("first");
    CloseButton().onClick.Invoke();
    StepSeconds(sceneSettings.panelHideSeconds + kStepSeconds);
    Animator& panel = VideoPanel();
    ASSERT_FALSE(panel.GetGameObject().ActiveSelf());
    WatchVideoToTheEnd();

    EXPECT_EQ(calls, Calls{"first reward"});
    EXPECT_FALSE(panel.IsTriggerSet("Hide"));
    EXPECT_EQ(panel.TriggerFiredCount("Hide"), 1);  // the button's, not the reward's
}

TEST_F(AdsManagerTest, WithBothPanelFlagsOffNoPanelIsTouched)
{
    sceneSettings.showVideoPanel = false;
    sceneSettings.showRewardPanel = false;
    LoadWithAds();
    Request("first");
    WatchVideoToTheEnd();

    EXPECT_EQ(calls, Calls{"first reward"});
    for (Animator* panel : {&VideoPanel(), &RewardPanel()}) {
        EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
        EXPECT_EQ(panel->TriggerFiredCount("Show"), 0);
        EXPECT_FALSE(panel->IsTriggerSet("Show"));
    }
}

TEST_F(AdsManagerTest, AManagerTheSceneDidNotSetUpStillServesAds)
{
    // No manager in the scene: Instance makes a bare one, with both panel flags off.
    world.RegisterScene("Bare", [](World& w) {
        w.CreateObject("AdmobBackground").AddComponent<AdmobBackground>().appId = "app";
    });
    world.LoadSceneNow("Bare");
    Wrapper().adUnitIdInterstitial = "interstitial";
    Wrapper().adUnitIdRewarded = "video";
    StepSeconds(1.0 + kStepSeconds);
    ASSERT_TRUE(AdsManager::IsRewardedReady());
    AdsManager::ShowRewarded([this] { calls.push_back("reward"); });
    WatchVideoToTheEnd();
    EXPECT_EQ(calls, Calls{"reward"});
    EXPECT_FALSE(Manager().showVideoPanel);
}

}  // namespace
}  // namespace spinshot
