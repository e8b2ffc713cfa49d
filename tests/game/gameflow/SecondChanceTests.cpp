#include "game/gameflow/SecondChance.h"

#include "engine/ads/MobileAds.h"
#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/input/PointerInput.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdmobBackground.h"
#include "game/ads/AdsManager.h"
#include "game/scenes/SecondChancePanel.h"
#include "game/scenes/UiBuilder.h"
#include "game/settings/SecondChanceSettings.h"
#include "tests/game/gameflow/GameflowScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace spinshot::testing_gameflow {
namespace {

constexpr const char* kSceneName = "Game";
constexpr int kLevel = 3;
constexpr int kPointerId = 0;
constexpr float kOfferSeconds = 1.5f;

// Videos load 1 s after a request and earn their reward after 4 s of watching.
AdSettings QuickAds(float fillRate)
{
    AdSettings settings;
    settings.loadDelaySeconds = 1.0f;
    settings.fillRate = fillRate;
    settings.videoLengthSeconds = 4.0f;
    return settings;
}

// The game scene's flow with the offer's panel on a canvas, the ads wrapper and facade over a
// simulated network on the frame clock, and real pointer input. Every load of the scene
// counts the events of its offer into the fixture's counters.
class SecondChanceTest : public GameflowScene
{
protected:
    void TearDown() override
    {
        Time::SetTimeScale(1.0f);
        // The wrapper outlives scenes; it takes its ads out while the service still exists.
        if (AdmobBackground* wrapper = world.FindObjectOfType<AdmobBackground>()) {
            world.Destroy(wrapper->GetGameObject());
            Step();
        }
        GameflowScene::TearDown();
    }

    void Start(float fillRate)
    {
        AdSettings ads = QuickAds(fillRate);
        network.emplace(ads, AdTiming::FrameClock, 11);
        service.emplace(world, *network);
        SaveManager::SaveValue("Level", kLevel);
        world.RegisterScene(kSceneName, [this, ads](World&) { BuildScene(ads); });
        world.LoadSceneNow(kSceneName);
        Step();
    }

    void BuildScene(const AdSettings& ads)
    {
        BuildGame(SaveManager::LoadInt("Level", 1));
        GameObject& canvas = world.CreateObject("Canvas");
        UiBuilder::Fill(canvas);
        canvas.AddComponent<Canvas>();
        UiBuilder::Fill(UiBuilder::Child(canvas, "TapSurface"), true);
        SecondChanceSettings settings;
        settings.offerDuration = kOfferSeconds;
        offer = &SecondChancePanel::Build(canvas, settings);
        offer->Continued.AddListener([this] { ++continued; });
        offer->TimedOut.AddListener([this] { ++timedOut; });

        AdmobBackground& wrapper =
            world.CreateObject("AdmobBackground").AddComponent<AdmobBackground>();
        wrapper.appId = ads.appId;
        wrapper.adUnitIdInterstitial = ads.interstitialUnitId;
        wrapper.adUnitIdRewarded = ads.rewardedVideoUnitId;
        wrapper.adUnitIdBanner = ads.bannerUnitId;
        wrapper.showBanner = false;
        world.CreateObject("AdsManager").AddComponent<AdsManager>();
    }

    void StepSeconds(double seconds, double frameSeconds = kFrameSeconds)
    {
        int frames = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-9));
        for (int i = 0; i < frames; ++i) {
            clock.Advance(frameSeconds);
            world.RunFrame();
        }
    }
    bool WaitForVideo()
    {
        for (int i = 0; i < 600 && !AdsManager::IsRewardedReady(); ++i)
            Step();
        return AdsManager::IsRewardedReady();
    }

    // A shot on the segment that Hit paints, as the projectile judges a painted one.
    void FailShot()
    {
        failed = &Segment(CurrentTier());
        failed->Flash(playerPaint);
        controller->LoseRound();
    }

    // A finger's tap on the centre of the object: down in one frame, up in the next.
    void Tap(const char* buttonName)
    {
        Transform* found = FindBelow(offer->GetTransform(), buttonName);
        ASSERT_NE(found, nullptr) << buttonName;
        glm::vec2 centre =
            found->GetGameObject().GetComponent<RectTransform>()->ScreenRect().Center();
        input.Press(kPointerId, centre);
        Step();
        input.Release(kPointerId, centre);
        Step();
    }
    static Transform* FindBelow(Transform& parent, const std::string& name)
    {
        for (int i = 0; i < parent.ChildCount(); ++i) {
            Transform& child = parent.Child(i);
            if (child.GetGameObject().name == name)
                return &child;
            if (Transform* deeper = FindBelow(child, name))
                return deeper;
        }
        return nullptr;
    }

    bool Shows(const Handle<GameObject>& content) const
    {
        return content && content->ActiveInHierarchy();
    }
    float Ring() const { return offer->countdownRing->fillAmount; }

    std::optional<SimulatedAdNetwork> network;
    std::optional<MobileAds> service;
    PointerInput input{world};
    EventSystem events{world, input};
    SecondChance* offer = nullptr;
    SigmentController* failed = nullptr;
    int continued = 0;
    int timedOut = 0;
};

struct CountdownCase
{
    const char* name;
    float timeScale;
    double frameSeconds;
    int framesToTimeOut;  // frames of real time until the ring is empty
};
void PrintTo(const CountdownCase& c, std::ostream* out)
{
    *out << c.name;
}

class SecondChanceCountdown : public SecondChanceTest,
                              public testing::WithParamInterface<CountdownCase>
{};

TEST_P(SecondChanceCountdown, RunsInRealTimeThenTimesOutOnceAndRestartsTheSameLevel)
{
    const CountdownCase& c = GetParam();
    Start(1.0f);
    ASSERT_TRUE(WaitForVideo());
    Hit();
    Time::SetTimeScale(c.timeScale);
    FailShot();

    EXPECT_TRUE(offer->IsOffering());
    EXPECT_TRUE(offer->IsCounting());
    EXPECT_TRUE(Shows(offer->offerContent));
    EXPECT_FALSE(Shows(offer->noOfferContent));
    EXPECT_FLOAT_EQ(Ring(), 1.0f);

    int loads = world.SceneLoadCount();
    float lastRing = Ring();
    for (int frame = 1; frame < c.framesToTimeOut; ++frame) {
        clock.Advance(c.frameSeconds);
        world.RunFrame();
        ASSERT_TRUE(offer->IsCounting()) << "frame " << frame;
        EXPECT_LT(Ring(), lastRing) << "frame " << frame;
        EXPECT_NEAR(Ring(), offer->TimeLeft() / kOfferSeconds, 1e-6f);
        EXPECT_NEAR(offer->TimeLeft(), kOfferSeconds - frame * c.frameSeconds, 1e-4);
        lastRing = Ring();
    }
    EXPECT_EQ(timedOut, 0);
    EXPECT_EQ(world.SceneLoadCount(), loads);

    clock.Advance(c.frameSeconds);
    world.RunFrame();
    EXPECT_EQ(timedOut, 1);
    EXPECT_EQ(world.SceneLoadCount(), loads + 1) << "the time-out restarts the level";
    EXPECT_EQ(SaveManager::LoadInt("Level", 0), kLevel);
    // The reloaded scene's offer starts hidden.
    EXPECT_FALSE(offer->IsOffering());
    EXPECT_EQ(controller->TierHits(), 0);
    Step(30);
    EXPECT_EQ(timedOut, 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, SecondChanceCountdown,
                         testing::Values(CountdownCase{"SixtyFramesASecond", 1.0f, 1.0 / 64.0, 96},
                                         CountdownCase{"GamePaused", 0.0f, 1.0 / 64.0, 96},
                                         CountdownCase{"SlowMotionLongFrames", 0.25f, 0.25, 6},
                                         CountdownCase{"OneFrameLongerThanTheOffer", 1.0f, 2.0, 1}),
                         [](const testing::TestParamInfo<CountdownCase>& info) {
                             return info.param.name;
                         });

TEST_F(SecondChanceTest, WithoutAVideoItWaitsForTheRestartButton)
{
    Start(0.0f);
    StepSeconds(2.0);
    ASSERT_FALSE(AdsManager::IsRewardedReady());
    Hit();
    FailShot();

    EXPECT_TRUE(offer->IsOffering());
    EXPECT_FALSE(offer->IsCounting());
    EXPECT_FALSE(Shows(offer->offerContent));
    EXPECT_TRUE(Shows(offer->noOfferContent));

    int loads = world.SceneLoadCount();
    StepSeconds(10.0);
    EXPECT_TRUE(offer->IsOffering());
    EXPECT_EQ(timedOut, 0);
    EXPECT_EQ(world.SceneLoadCount(), loads) << "nothing counts down";
    EXPECT_TRUE(failed->IsFlashing());

    Tap(SecondChancePanel::kRestartButtonName);
    EXPECT_EQ(world.SceneLoadCount(), loads + 1);
    EXPECT_EQ(SaveManager::LoadInt("Level", 0), kLevel);
    EXPECT_EQ(timedOut, 0);
    EXPECT_EQ(continued, 0);
}

TEST_F(SecondChanceTest, RestartButtonRestartsWhileTheRingCounts)
{
    Start(1.0f);
    ASSERT_TRUE(WaitForVideo());
    FailShot();
    int loads = world.SceneLoadCount();
    Tap(SecondChancePanel::kRestartButtonName);
    EXPECT_EQ(world.SceneLoadCount(), loads + 1);
    EXPECT_EQ(SaveManager::LoadInt("Level", 0), kLevel);
    EXPECT_EQ(timedOut, 0);
}

TEST_F(SecondChanceTest, AWatchedVideoContinuesTheAttemptWithItsHitsOnce)
{
    Start(1.0f);
    ASSERT_TRUE(WaitForVideo());
    Hit();
    Hit();
    int remaining = controller->RemainingTiers();
    FailShot();
    int loads = world.SceneLoadCount();

    Tap(SecondChancePanel::kContinueButtonName);
    EXPECT_FALSE(offer->IsOffering());
    EXPECT_FALSE(offer->IsCounting()) << "the countdown stops at the press";
    ASSERT_TRUE(network->Overlay().has_value()) << "the video shows";
    EXPECT_EQ(continued, 0) << "nothing is earned before the video's end";

    StepSeconds(4.5);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(failed->IsFlashing());
    ASSERT_TRUE(network->PressClose());
    Step();
    EXPECT_FALSE(offer->IsOffering()) << "a closed video after its reward leaves play going";

    // Real networks repeat reward notifications now and then.
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    video.OnAdRewarded.Invoke(video, Reward{"coins", 50.0});
    Step();
    EXPECT_EQ(continued, 1);

    EXPECT_EQ(world.SceneLoadCount(), loads);
    EXPECT_EQ(controller->TierHits(), 2);
    EXPECT_EQ(controller->RemainingTiers(), remaining);
    Hit();
    EXPECT_EQ(controller->TierHits(), 3);

    // The next failed shot opens the offer again with a full ring.
    ASSERT_TRUE(WaitForVideo());
    FailShot();
    EXPECT_TRUE(offer->IsCounting());
    EXPECT_FLOAT_EQ(offer->TimeLeft(), kOfferSeconds);
    EXPECT_FLOAT_EQ(Ring(), 1.0f);
}

TEST_F(SecondChanceTest, AVideoClosedBeforeItsRewardOpensTheOfferAgain)
{
    Start(1.0f);
    ASSERT_TRUE(WaitForVideo());
    Hit();
    FailShot();
    Tap(SecondChancePanel::kContinueButtonName);
    ASSERT_FALSE(offer->IsOffering());

    // Closed soon enough that the next video is still loading once the late reward's grace
    // is over.
    StepSeconds(0.25);
    ASSERT_TRUE(network->PressClose());
    Step(2);
    EXPECT_FALSE(offer->IsOffering()) << "a reward may still come just after the close";
    StepSeconds(AdsManager::kLateRewardGraceSeconds);
    EXPECT_TRUE(offer->IsOffering()) << "closing early does not forgive the failed shot";
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(failed->IsFlashing());
    // The shown video is spent and the next one is still loading.
    EXPECT_TRUE(Shows(offer->noOfferContent));
    EXPECT_FALSE(offer->IsCounting());
    EXPECT_EQ(controller->TierHits(), 1);
}

// The attempt is on hold until the video answers: had a shot won the stage in the grace after
// an early close, the offer would open over the won stage.
TEST_F(SecondChanceTest, UntilTheVideoAnswersThePlayIsHeldAndAWonLevelGetsNoOffer)
{
    Start(1.0f);
    ASSERT_TRUE(WaitForVideo());
    FailShot();
    Tap(SecondChancePanel::kContinueButtonName);
    ASSERT_FALSE(offer->IsOffering());
    EXPECT_TRUE(offer->HoldsPlay());

    StepSeconds(0.25);
    ASSERT_TRUE(network->PressClose());
    Step(2);
    EXPECT_TRUE(offer->HoldsPlay()) << "the grace for a late reward still holds the play";
    ClearStage();
    ASSERT_TRUE(controller->BetweenStages() || controller->IsLevelComplete());
    StepSeconds(AdsManager::kLateRewardGraceSeconds);
    EXPECT_FALSE(offer->IsOffering()) << "an offer over a won stage";
    EXPECT_FALSE(offer->HoldsPlay());
}

TEST_F(SecondChanceTest, ARewardAfterTheSceneReloadedTouchesNothingOfTheOldScene)
{
    Start(1.0f);
    ASSERT_TRUE(WaitForVideo());
    FailShot();
    Tap(SecondChancePanel::kContinueButtonName);
    ASSERT_TRUE(network->Overlay().has_value());

    world.LoadScene(kSceneName);
    Step();
    continued = 0;
    // The video plays on to its reward over the new scene.
    StepSeconds(4.5);
    if (network->Overlay())
        network->PressClose();
    Step(2);
    EXPECT_EQ(continued, 0);
    EXPECT_FALSE(offer->IsOffering());
    EXPECT_EQ(controller->TierHits(), 0);
}

TEST_F(SecondChanceTest, ItsPanelTakesThePressesOnlyWhileItShows)
{
    Start(0.0f);
    glm::vec2 centre{540.0f, 960.0f};
    ASSERT_NE(events.RaycastTop(centre), nullptr);
    EXPECT_EQ(events.RaycastTop(centre)->name, "TapSurface");

    FailShot();
    Step(30);
    GameObject* top = events.RaycastTop({540.0f, 100.0f});
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->name, SecondChancePanel::kPanelName) << "presses no longer fire";
    EXPECT_FLOAT_EQ(offer->GetGameObject().GetComponent<PanelGroup>()->Alpha(), 1.0f);

    Tap(SecondChancePanel::kRestartButtonName);
    Step();
    // The new scene's panel is hidden again.
    EXPECT_EQ(events.RaycastTop(centre)->name, "TapSurface");
}

}  // namespace
}  // namespace spinshot::testing_gameflow
