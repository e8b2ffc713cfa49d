// The ads manager: each reward request answered once (reward, a reward late after the close,
// early close, no video), nothing of an unloaded scene called, readiness, interstitials, and the
// video and reward panels.
#include "game/ads/AdsManager.h"

#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "tests/game/ads/AdsSceneFixture.h"

#include <gtest/gtest.h>

#include <ostream>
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

    // The SDK telling of a reward by itself: once more, or after the close, as real networks
    // sometimes do.
    void SdkReward()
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

    // Frames of kStepSeconds in the grace of a closed video.
    static constexpr int kGraceSteps =
        static_cast<int>(AdsManager::kLateRewardGraceSeconds / kStepSeconds + 0.5);

    Calls calls;
};

TEST_F(AdsManagerTest, AWatchedVideoPaysOnceEvenWhenTheRewardIsToldTwice)
{
    LoadWithAds();
    Request("first");
    WatchVideoToTheEnd();
    SdkReward();
    ASSERT_TRUE(network->PressClose());
    Step(1, kStepSeconds);
    SdkReward();

    EXPECT_EQ(calls, Calls{"first reward"});
}

// A video closed before its end, and a reward told by the SDK some steps after the close (or
// never): within the grace it pays its request, later it pays nothing.
struct LateRewardCase
{
    const char* name;
    float rewardAfterGraces;  // after the frame that hears the close, in graces; < 0: none
    Calls expected;
};

void PrintTo(const LateRewardCase& c, std::ostream* out)
{
    *out << c.name;
}

class AdsManagerLateRewardTest : public AdsManagerTest,
                                 public testing::WithParamInterface<LateRewardCase>
{};

TEST_P(AdsManagerLateRewardTest, AVideoClosedBeforeItsRewardAnswersOnce)
{
    const LateRewardCase& c = GetParam();
    LoadWithAds();
    Request("first");
    StepSeconds(1.0);
    ASSERT_TRUE(network->PressClose());
    Step(1, kStepSeconds);
    // The screen and the input are the player's again while the grace runs.
    EXPECT_FALSE(network->CoversScreen());
    EXPECT_TRUE(calls.empty()) << "answered before a late reward could come";
    if (c.rewardAfterGraces >= 0.0f) {
        Step(static_cast<int>(c.rewardAfterGraces * kGraceSteps + 0.5f), kStepSeconds);
        SdkReward();
    }
    StepSeconds(1.0);
    SdkReward();  // told once more, long after: pays nothing either way
    StepSeconds(1.0);

    EXPECT_EQ(calls, c.expected);
    EXPECT_EQ(network->RewardsGranted(), 0);  // the network itself granted none
}

INSTANTIATE_TEST_SUITE_P(Rewards, AdsManagerLateRewardTest,
                         testing::Values(LateRewardCase{"None", -1.0f, {"first closed"}},
                                         LateRewardCase{"AtOnce", 0.0f, {"first reward"}},
                                         LateRewardCase{"LateInTheGrace", 0.75f, {"first reward"}},
                                         LateRewardCase{"AfterTheGrace", 1.25f, {"first closed"}}),
                         [](const testing::TestParamInfo<LateRewardCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AdsManagerTest, WhileAClosedVideoWaitsForItsRewardNoOtherVideoIsShown)
{
    // Videos load at once, so that the next one is there while the closed one's grace runs.
    AdSettings settings = QuickSettings();
    settings.loadDelaySeconds = 0.0f;
    UseNetwork(settings);
    LoadWithAds();
    Request("first");
    StepSeconds(1.0);
    ASSERT_TRUE(network->PressClose());
    Step(1, kStepSeconds);
    for (int i = 0; i < kGraceSteps - 2 && !Wrapper().IsRewardedVideoLoaded(); ++i)
        Step(1, kStepSeconds);
    ASSERT_TRUE(Wrapper().IsRewardedVideoLoaded());
    ASSERT_TRUE(calls.empty());

    EXPECT_FALSE(AdsManager::IsRewardedReady());
    Request("second");
    EXPECT_FALSE(network->CoversScreen());
    Step(1, kStepSeconds);
    EXPECT_EQ(calls, Calls{"second closed"});
    SdkReward();  // the closed video's, late: it pays the request that showed it
    EXPECT_EQ(calls, (Calls{"second closed", "first reward"}));
    EXPECT_TRUE(AdsManager::IsRewardedReady());
}

TEST_F(AdsManagerTest, AReloadDuringTheGraceLeavesTheRequestUnanswered)
{
    LoadWithAds();
    Request("old scene");
    StepSeconds(1.0);
    ASSERT_TRUE(network->PressClose());
    Step(1, kStepSeconds);
    Reload();
    SdkReward();
    StepSeconds(1.0);

    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(AdsManager::IsRewardedReady());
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
    SdkReward();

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
