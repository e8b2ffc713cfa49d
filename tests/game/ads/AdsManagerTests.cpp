// The ads manager: each reward request answered once (reward, a reward late after the close,
// early close, no video), nothing of an unloaded scene called, readiness, interstitials, and the
// video and reward panels.
#include "game/ads/AdsManager.h"

#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Text.h"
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

TEST_F(AdsManagerTest, AWatchedVideoPaysAtOnceAndShowsTheRewardPanelOnlyOnceItHasClosed)
{
    LoadWithAds();
    Request("first");
    Step(1, kStepSeconds);
    EXPECT_FALSE(VideoPanel().GetGameObject().ActiveSelf()) << "the video says it itself";
    WatchVideoToTheEnd();
    EXPECT_EQ(calls, Calls{"first reward"});
    ASSERT_TRUE(network->CoversScreen());
    EXPECT_FALSE(RewardPanel().GetGameObject().ActiveSelf()) << "unseen under the video";

    ASSERT_TRUE(network->PressClose());
    Step(1, kStepSeconds);
    EXPECT_TRUE(RewardPanel().GetGameObject().ActiveSelf());
    EXPECT_EQ(RewardPanel().TriggerFiredCount("Show"), 1);
    EXPECT_FALSE(VideoPanel().GetGameObject().ActiveSelf());
    EXPECT_EQ(VideoPanel().TriggerFiredCount("Show"), 0);
}

TEST_F(AdsManagerTest, ARewardToldLateAfterTheCloseShowsTheRewardPanelAtOnce)
{
    LoadWithAds();
    Request("first");
    StepSeconds(1.0);
    ASSERT_TRUE(network->PressClose());
    Step(1, kStepSeconds);
    SdkReward();
    EXPECT_TRUE(RewardPanel().GetGameObject().ActiveSelf());
    StepSeconds(1.0);
    EXPECT_FALSE(VideoPanel().GetGameObject().ActiveSelf()) << "the request was paid";
}

// The video panel says why a request ended without its reward: the video closed before its
// end, or there was none to show.
struct VideoPanelCase
{
    const char* name;
    bool videoLoaded;
    const char* shownText;
    const char* hiddenText;
    LocElement AdsSceneSettings::*words;
};

void PrintTo(const VideoPanelCase& c, std::ostream* out)
{
    *out << c.name;
}

class AdsManagerVideoPanelTest : public AdsManagerTest,
                                 public testing::WithParamInterface<VideoPanelCase>
{
protected:
    bool TextShown(const char* name)
    {
        return VideoPanel().GetTransform().Find(name)->GetGameObject().ActiveSelf();
    }
};

TEST_P(AdsManagerVideoPanelTest, TheVideoPanelSaysWhyNoRewardCame)
{
    const VideoPanelCase& c = GetParam();
    if (c.videoLoaded)
        LoadWithAds();
    else
        Load();
    Request("first");
    if (c.videoLoaded) {
        StepSeconds(1.0);
        ASSERT_TRUE(network->PressClose());
        // The answer waits out the grace of a reward told late.
        Step(kGraceSteps - 1, kStepSeconds);
        EXPECT_FALSE(VideoPanel().GetGameObject().ActiveSelf());
    }
    StepSeconds(0.5);

    ASSERT_EQ(calls, Calls{"first closed"});
    EXPECT_TRUE(VideoPanel().GetGameObject().ActiveSelf());
    EXPECT_TRUE(TextShown(c.shownText));
    EXPECT_FALSE(TextShown(c.hiddenText));
    const Text* shown =
        VideoPanel().GetTransform().Find(c.shownText)->GetGameObject().GetComponent<Text>();
    EXPECT_EQ(shown->text, (sceneSettings.*c.words).engText) << "in the device's language";
    EXPECT_FALSE(RewardPanel().GetGameObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, AdsManagerVideoPanelTest,
    testing::Values(VideoPanelCase{"ClosedEarly", true, AdPanels::kVideoTextName,
                                   AdPanels::kNoVideoTextName, &AdsSceneSettings::videoText},
                    VideoPanelCase{"NoVideo", false, AdPanels::kNoVideoTextName,
                                   AdPanels::kVideoTextName, &AdsSceneSettings::noVideoText}),
    [](const testing::TestParamInfo<VideoPanelCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(AdsManagerTest, TheCloseButtonKeepsOneActionHoweverOftenThePanelShows)
{
    Load();  // no video yet: each request shows the panel
    Button& close = CloseButton();
    for (int request = 0; request < 3; ++request) {
        AdsManager::ShowRewarded({});
        Step(2, kStepSeconds);
    }
    EXPECT_EQ(close.onClick.ListenerCount(), 1u);
    EXPECT_EQ(VideoPanel().TriggerFiredCount("Show"), 3);
    close.onClick.Invoke();
    StepSeconds(sceneSettings.panelHideSeconds + kStepSeconds);
    EXPECT_FALSE(VideoPanel().GetGameObject().ActiveSelf());
}

TEST_F(AdsManagerTest, ARewardWhileTheVideoPanelIsHiddenDoesNotSetItsHide)
{
    LoadWithAds();
    Request("first");
    WatchVideoToTheEnd();

    EXPECT_EQ(calls, Calls{"first reward"});
    Animator& panel = VideoPanel();
    EXPECT_FALSE(panel.IsTriggerSet("Hide"));
    EXPECT_EQ(panel.TriggerFiredCount("Hide"), 0);
}

// What the player can see of the ads' messages at one moment: the network's full-screen ad
// with its own words, or one of the game's two panels, never two of them.
class AdsManagerMessagesTest : public AdsManagerTest
{
protected:
    static bool Visible(const Animator& panel)
    {
        const GameObject& object = panel.GetGameObject();
        return object.ActiveInHierarchy() && PanelGroup::EffectiveOf(object).alpha > 0.0f;
    }
    // Steps frame by frame, checking every frame; presses the full-screen ad's close button
    // after closeAfterSeconds, if it is up then.
    void StepChecking(double seconds, double closeAfterSeconds = -1.0)
    {
        int frames = static_cast<int>(seconds / kStepSeconds + 0.5);
        for (int i = 0; i < frames; ++i) {
            if (closeAfterSeconds >= 0.0 && i * kStepSeconds >= closeAfterSeconds)
                network->PressClose();
            Step(1, kStepSeconds);
            int messages = (network->CoversScreen() ? 1 : 0) + (Visible(VideoPanel()) ? 1 : 0) +
                           (Visible(RewardPanel()) ? 1 : 0);
            ASSERT_LE(messages, 1)
                << "frame " << frame << ": the ad " << network->CoversScreen() << ", video panel "
                << Visible(VideoPanel()) << ", reward panel " << Visible(RewardPanel());
            seen.videoPanel = seen.videoPanel || Visible(VideoPanel());
            seen.rewardPanel = seen.rewardPanel || Visible(RewardPanel());
            ++frame;
        }
    }

    struct Seen
    {
        bool videoPanel = false;
        bool rewardPanel = false;
    };
    Seen seen;
    int frame = 0;
};

// A player who asks for videos in every way at once: before any has loaded, again while the
// reward message shows and the next video is still loading, and closing one early.
TEST_F(AdsManagerMessagesTest, NoTwoMessagesEverShowTogether)
{
    // Short videos and slow loads, so that the reward shows before the next video is there.
    AdSettings settings = QuickSettings();
    settings.loadDelaySeconds = 2.0f;
    settings.videoLengthSeconds = 0.5f;
    UseNetwork(settings);
    Load();
    Request("too early");
    StepChecking(0.5);
    EXPECT_TRUE(seen.videoPanel) << "no video yet: the panel says so";
    StepChecking(1.5);
    ASSERT_TRUE(AdsManager::IsRewardedReady());

    Request("watched");
    StepChecking(1.0, 0.75);
    EXPECT_TRUE(seen.rewardPanel);
    ASSERT_TRUE(Visible(RewardPanel()));
    ASSERT_FALSE(AdsManager::IsRewardedReady());
    seen = {};
    Request("while the reward shows");
    StepChecking(0.25);
    EXPECT_TRUE(seen.videoPanel);
    EXPECT_FALSE(Visible(RewardPanel()));

    StepChecking(2.0);
    ASSERT_TRUE(AdsManager::IsRewardedReady());
    Request("closed early");
    StepChecking(1.5, 0.25);
    EXPECT_EQ(calls, (Calls{"too early closed", "watched reward", "while the reward shows closed",
                            "closed early closed"}));
    EXPECT_TRUE(Visible(VideoPanel()));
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
