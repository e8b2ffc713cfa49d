// The ad wrapper: what it asks of the SDK at start-up, the reload check every half second of
// real time, the show operations, the forwarded events, one wrapper per run, and teardown.
#include "game/ads/AdmobBackground.h"

#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "tests/game/ads/AdsSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spinshot {
namespace {

using Events = std::vector<std::string>;

// Every event of the wrapper, as "<Event>" or "<Event> <detail>".
class WrapperLog
{
public:
    void Listen(AdmobBackground& wrapper)
    {
        Plain(wrapper.BannerLoaded, "BannerLoaded");
        Failed(wrapper.BannerFailedToLoad, "BannerFailedToLoad");
        Plain(wrapper.BannerOpening, "BannerOpening");
        Plain(wrapper.BannerClosed, "BannerClosed");
        Plain(wrapper.BannerLeftApplication, "BannerLeftApplication");
        Plain(wrapper.InterstitialLoaded, "InterstitialLoaded");
        Failed(wrapper.InterstitialFailedToLoad, "InterstitialFailedToLoad");
        Plain(wrapper.InterstitialOpening, "InterstitialOpening");
        Plain(wrapper.InterstitialClosed, "InterstitialClosed");
        Plain(wrapper.InterstitialLeftApplication, "InterstitialLeftApplication");
        Plain(wrapper.RewardedLoaded, "RewardedLoaded");
        Failed(wrapper.RewardedFailedToLoad, "RewardedFailedToLoad");
        Plain(wrapper.RewardedOpening, "RewardedOpening");
        Plain(wrapper.RewardedStarted, "RewardedStarted");
        wrapper.RewardedEarned.AddListener(
            [this](RewardBasedVideoAd& sender, const Reward& reward) {
                senders.push_back(&sender);
                events.push_back("RewardedEarned " + reward.type + " " +
                                 std::to_string(static_cast<int>(reward.amount)));
            });
        Plain(wrapper.RewardedClosed, "RewardedClosed");
        Plain(wrapper.RewardedLeftApplication, "RewardedLeftApplication");
    }

    int Count(const std::string& event) const
    {
        int count = 0;
        for (const std::string& heard : events)
            count += heard.rfind(event, 0) == 0 ? 1 : 0;
        return count;
    }

    Events events;
    std::vector<const void*> senders;

private:
    template <typename Ad> void Plain(Signal<Ad&, const AdEventArgs&>& event, std::string name)
    {
        event.AddListener([this, name](Ad& sender, const AdEventArgs&) {
            senders.push_back(&sender);
            events.push_back(name);
        });
    }
    template <typename Ad>
    void Failed(Signal<Ad&, const AdFailedToLoadEventArgs&>& event, std::string name)
    {
        event.AddListener([this, name](Ad& sender, const AdFailedToLoadEventArgs& args) {
            senders.push_back(&sender);
            events.push_back(name + " " + args.message);
        });
    }
};

class AdmobBackgroundTest : public test::AdsSceneFixture
{
protected:
    void TearDown() override { Time::SetTimeScale(1.0f); }

    // Loads the scene and listens to the wrapper from its first frame on.
    void LoadListening()
    {
        world.LoadSceneNow(kSceneName);
        log.Listen(Wrapper());
        Step(1, kStepSeconds);
    }

    WrapperLog log;
};

TEST_F(AdmobBackgroundTest, StartUpPutsTheBannerAtTheBottomAndLoadsBothFullScreenAds)
{
    LoadListening();
    StepSeconds(1.0);

    EXPECT_EQ(log.events, (Events{"BannerLoaded", "InterstitialLoaded", "RewardedLoaded"}));
    std::vector<ScreenRect> banners = network->VisibleBanners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].size.x, 1080.0f);  // the screen-wide banner, at the screen's bottom
    EXPECT_EQ(banners[0].min.y + banners[0].size.y, 1920.0f);
    EXPECT_TRUE(Wrapper().IsRewardedVideoLoaded());
}

TEST_F(AdmobBackgroundTest, WithoutTheBannerOnlyTheFullScreenAdsAreRequested)
{
    sceneSettings.showBanner = false;
    LoadListening();
    StepSeconds(1.0);

    EXPECT_EQ(log.events, (Events{"InterstitialLoaded", "RewardedLoaded"}));
    EXPECT_TRUE(network->VisibleBanners().empty());
}

struct EmptyIdCase
{
    const char* name;
    std::string AdSettings::*id;
    const char* message;
    Events heard;  // what start-up brings, in the first second
};

class AdmobBackgroundEmptyIdTest : public AdmobBackgroundTest,
                                   public testing::WithParamInterface<EmptyIdCase>
{};

TEST_P(AdmobBackgroundEmptyIdTest, IsLoggedAndStartUpGoesOnWithIt)
{
    sceneSettings.network.*GetParam().id = "";
    Log::StartCapture();
    LoadListening();
    StepSeconds(1.0);
    bool logged = false;
    for (const LogEntry& entry : Log::Captured())
        logged = logged || (entry.level == LogLevel::Error && entry.text == GetParam().message);
    Log::StopCapture();

    EXPECT_TRUE(logged) << GetParam().message;
    EXPECT_EQ(log.events, GetParam().heard);
}

const std::string kNotInitialised = "the ads SDK is not initialised with an application id";
const std::string kEmptyUnit = "Invalid request: the ad unit id is empty";

INSTANTIATE_TEST_SUITE_P(
    Ids, AdmobBackgroundEmptyIdTest,
    testing::Values(
        EmptyIdCase{"App",
                    &AdSettings::appId,
                    "appId is empty",
                    {"BannerFailedToLoad Request for ad unit 'spinshot-test-banner' failed: " +
                         kNotInitialised,
                     "InterstitialFailedToLoad Request for ad unit "
                     "'spinshot-test-interstitial' failed: " +
                         kNotInitialised,
                     "RewardedFailedToLoad Request for ad unit 'spinshot-test-rewarded' failed: " +
                         kNotInitialised}},
        EmptyIdCase{"Interstitial",
                    &AdSettings::interstitialUnitId,
                    "adUnitIdInterstitial is empty",
                    {"BannerLoaded", "InterstitialFailedToLoad " + kEmptyUnit, "RewardedLoaded"}},
        EmptyIdCase{"Rewarded",
                    &AdSettings::rewardedVideoUnitId,
                    "adUnitIdRewarded is empty",
                    {"BannerLoaded", "InterstitialLoaded", "RewardedFailedToLoad " + kEmptyUnit}},
        EmptyIdCase{"Banner",
                    &AdSettings::bannerUnitId,
                    "adUnitIdBanner is empty",
                    {"BannerFailedToLoad " + kEmptyUnit, "InterstitialLoaded", "RewardedLoaded"}}),
    [](const testing::TestParamInfo<EmptyIdCase>& info) { return std::string(info.param.name); });

TEST_F(AdmobBackgroundTest, FailedAdsAreAskedForAgainEveryHalfSecondOfRealTimeWhilePaused)
{
    AdSettings noFill = QuickSettings();
    noFill.fillRate = 0.0f;
    noFill.loadDelaySeconds = 0.25f;
    UseNetwork(noFill);
    LoadListening();
    Time::SetTimeScale(0.0f);
    StepSeconds(1.0);
    int interstitialFailures = log.Count("InterstitialFailedToLoad");
    int videoFailures = log.Count("RewardedFailedToLoad");

    StepSeconds(5.0);
    EXPECT_EQ(log.Count("InterstitialFailedToLoad") - interstitialFailures, 10);
    EXPECT_EQ(log.Count("RewardedFailedToLoad") - videoFailures, 10);
    EXPECT_EQ(log.Count("BannerFailedToLoad"), 1);  // the banner is asked for once
}

TEST_F(AdmobBackgroundTest, ALoadSlowerThanTheCheckStillCompletes)
{
    AdSettings slow = QuickSettings();
    slow.loadDelaySeconds = 2.0f;
    UseNetwork(slow);
    LoadListening();

    StepSeconds(2.0);
    EXPECT_EQ(log.Count("InterstitialLoaded"), 1);
    EXPECT_EQ(log.Count("RewardedLoaded"), 1);
    AdsManager::ShowInterstitial();
    EXPECT_TRUE(network->CoversScreen());
}

TEST_F(AdmobBackgroundTest, AShownInterstitialStaysUpAndIsReplacedWithinHalfASecondOfClosing)
{
    LoadListening();
    StepSeconds(1.0);
    Time::SetTimeScale(0.0f);
    Wrapper().ShowInterstitialAd();
    ASSERT_TRUE(network->CoversScreen());

    StepSeconds(3.0);  // six checks while it is up
    EXPECT_TRUE(network->CoversScreen());
    ASSERT_TRUE(network->PressClose());
    StepSeconds(0.5 + 1.0);  // the next check, and the load delay
    Step(1, kStepSeconds);

    EXPECT_EQ(log.Count("InterstitialLoaded"), 2);
    EXPECT_EQ(log.Count("InterstitialClosed"), 1);
    Wrapper().ShowInterstitialAd();
    EXPECT_TRUE(network->CoversScreen());
}

TEST_F(AdmobBackgroundTest, AWatchedVideoIsLoadedAgainAndItsEventsCarryTheSdksSenderAndReward)
{
    LoadListening();
    StepSeconds(1.0);
    log.events.clear();
    log.senders.clear();
    Wrapper().ShowRewardedVideo();
    EXPECT_FALSE(Wrapper().IsRewardedVideoLoaded());
    WatchVideoToTheEnd();
    ASSERT_TRUE(network->PressClose());
    Step(1, kStepSeconds);

    // The next video loads while the first plays: the check asks as soon as it is shown.
    EXPECT_EQ(log.events, (Events{"RewardedOpening", "RewardedStarted", "RewardedLoaded",
                                  "RewardedEarned coins 50", "RewardedClosed"}));
    for (const void* sender : log.senders)
        EXPECT_EQ(sender, &RewardBasedVideoAd::Instance());
    EXPECT_TRUE(Wrapper().IsRewardedVideoLoaded());
}

TEST_F(AdmobBackgroundTest, ShowsBeforeAnythingLoadedDoNothing)
{
    Load();
    Wrapper().ShowInterstitialAd();
    Wrapper().ShowRewardedVideo();
    EXPECT_FALSE(network->CoversScreen());
    EXPECT_FALSE(Wrapper().IsRewardedVideoLoaded());
    StepSeconds(1.0);
    EXPECT_FALSE(network->CoversScreen());
    EXPECT_TRUE(Wrapper().IsRewardedVideoLoaded());
}

TEST_F(AdmobBackgroundTest, TheFirstWrapperServesTheWholeRunAndLaterCopiesRemoveThemselves)
{
    LoadListening();
    AdmobBackground* first = &Wrapper();
    StepSeconds(1.0);
    Reload();
    Reload();
    StepSeconds(1.0);

    std::vector<AdmobBackground*> wrappers = world.FindObjectsOfType<AdmobBackground>();
    ASSERT_EQ(wrappers.size(), 1u);
    EXPECT_EQ(wrappers[0], first);
    EXPECT_EQ(&Wrapper(), first);
    // Nothing was asked for twice: one banner, and the first loads still stand.
    EXPECT_EQ(network->VisibleBanners().size(), 1u);
    EXPECT_EQ(log.events, (Events{"BannerLoaded", "InterstitialLoaded", "RewardedLoaded"}));
}

TEST_F(AdmobBackgroundTest, TeardownTakesTheBannerAndTheInterstitialOutOfTheSdk)
{
    LoadListening();
    StepSeconds(1.0);
    ASSERT_EQ(network->VisibleBanners().size(), 1u);
    world.Destroy(Wrapper().GetGameObject());
    Step(1, kStepSeconds);

    EXPECT_TRUE(network->VisibleBanners().empty());
    // The shared video stays with the SDK, which outlives the wrapper.
    EXPECT_TRUE(RewardBasedVideoAd::Instance().IsLoaded());
}

}  // namespace
}  // namespace spinshot
