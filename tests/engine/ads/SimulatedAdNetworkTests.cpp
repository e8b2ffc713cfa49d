#include "engine/ads/SimulatedAdNetwork.h"

#include "engine/ads/AdRequest.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "tests/engine/ads/AdsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace spinshot {
namespace {

using test::AdEventLog;
using test::AdsFixture;
using Events = std::vector<std::string>;

AdRequest DefaultRequest()
{
    return AdRequest::Builder().Build();
}

class SimulatedAdNetworkTest : public AdsFixture
{};

// Loading -----------------------------------------------------------------------------------

class SimulatedAdNetworkDelayTest : public AdsFixture, public testing::WithParamInterface<float>
{};

TEST_P(SimulatedAdNetworkDelayTest, AnswersOnTheFrameTheDelayEnds)
{
    AdSettings settings = QuickSettings();
    settings.loadDelaySeconds = GetParam();
    StartAds(settings);
    InterstitialAd ad("unit");
    log.Listen(ad, "ad");
    ad.LoadAd(DefaultRequest());

    StepSeconds(GetParam() - kStepSeconds);
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_TRUE(log.events.empty());
    Step(1, kStepSeconds);
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(log.events, Events{"ad Loaded"});
}

INSTANTIATE_TEST_SUITE_P(Seconds, SimulatedAdNetworkDelayTest, testing::Values(0.5f, 1.0f, 2.5f));

TEST_F(SimulatedAdNetworkTest, LoadDelayCountsRealTimeWhileTheGameIsPaused)
{
    StartAds(QuickSettings());
    InterstitialAd ad("unit");
    ad.LoadAd(DefaultRequest());
    Time::SetTimeScale(0.0f);
    StepSeconds(1.0);
    Time::SetTimeScale(1.0f);
    EXPECT_TRUE(ad.IsLoaded());
}

struct FillCase
{
    float fillRate;
    int minLoaded;
    int maxLoaded;
};

void PrintTo(const FillCase& fill, std::ostream* out)
{
    *out << "fill rate " << fill.fillRate;
}

class SimulatedAdNetworkFillTest : public AdsFixture, public testing::WithParamInterface<FillCase>
{
protected:
    static constexpr int kRequests = 200;

    // Requests kRequests fresh interstitials one after another; the number that loaded.
    int LoadedOfManyRequests()
    {
        int loaded = 0;
        for (int i = 0; i < kRequests; ++i) {
            InterstitialAd ad("unit-7");
            AdEventLog heard;
            heard.Listen(ad, "ad");
            ad.LoadAd(DefaultRequest());
            Step(1, kStepSeconds);
            EXPECT_EQ(heard.events.size(), 1u);
            if (ad.IsLoaded()) {
                ++loaded;
                EXPECT_EQ(heard.events, Events{"ad Loaded"});
            } else {
                EXPECT_EQ(heard.events, Events{"ad FailedToLoad No fill for ad unit 'unit-7'"});
            }
        }
        return loaded;
    }
};

TEST_P(SimulatedAdNetworkFillTest, ServesTheShareOfRequestsTheRateGives)
{
    AdSettings settings = QuickSettings();
    settings.loadDelaySeconds = 0.0f;
    settings.fillRate = GetParam().fillRate;
    StartAds(settings, AdTiming::FrameClock, 1234);
    int loaded = LoadedOfManyRequests();
    EXPECT_GE(loaded, GetParam().minLoaded);
    EXPECT_LE(loaded, GetParam().maxLoaded);
}

// At one half, 200 draws land within 30 of 100 unless the draws are broken (4 deviations).
INSTANTIATE_TEST_SUITE_P(Rates, SimulatedAdNetworkFillTest,
                         testing::Values(FillCase{0.0f, 0, 0}, FillCase{1.0f, 200, 200},
                                         FillCase{0.5f, 70, 130}));

TEST_F(SimulatedAdNetworkTest, FillDrawsLeaveTheGameRandomSequenceAlone)
{
    AdSettings settings = QuickSettings();
    settings.loadDelaySeconds = 0.0f;
    settings.fillRate = 0.5f;
    StartAds(settings);
    Random::Seed(99);
    std::vector<float> untouched{Random::Value(), Random::Value(), Random::Value()};

    Random::Seed(99);
    for (int i = 0; i < 20; ++i) {
        InterstitialAd ad("unit");
        ad.LoadAd(DefaultRequest());
        Step(1, kStepSeconds);
    }
    EXPECT_EQ((std::vector<float>{Random::Value(), Random::Value(), Random::Value()}), untouched);
}

struct RefusedCase
{
    const char* appId;
    const char* unitId;
    const char* message;
};

void PrintTo(const RefusedCase& refused, std::ostream* out)
{
    *out << "app '" << refused.appId << "' unit '" << refused.unitId << "'";
}

class SimulatedAdNetworkRefusedTest : public AdsFixture,
                                      public testing::WithParamInterface<RefusedCase>
{};

TEST_P(SimulatedAdNetworkRefusedTest, FailsAfterTheDelayWithAMessage)
{
    AdSettings settings = QuickSettings();
    settings.appId = GetParam().appId;
    StartAds(settings);
    InterstitialAd ad(GetParam().unitId);
    log.Listen(ad, "ad");
    ad.LoadAd(DefaultRequest());
    StepSeconds(1.0 - kStepSeconds);
    EXPECT_TRUE(log.events.empty());
    Step(1, kStepSeconds);
    EXPECT_EQ(log.events, Events{std::string("ad FailedToLoad ") + GetParam().message});
    EXPECT_FALSE(ad.IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, SimulatedAdNetworkRefusedTest,
    testing::Values(RefusedCase{"", "unit-3",
                                "Request for ad unit 'unit-3' failed: the ads SDK is not "
                                "initialised with an application id"},
                    RefusedCase{"app", "", "Invalid request: the ad unit id is empty"}));

TEST_F(SimulatedAdNetworkTest, ARequestOnItsWayIsNotStartedAgain)
{
    StartAds(QuickSettings());
    InterstitialAd ad("unit");
    log.Listen(ad, "ad");
    ad.LoadAd(DefaultRequest());
    StepSeconds(0.5);
    ad.LoadAd(DefaultRequest());
    StepSeconds(0.5);
    EXPECT_EQ(log.events, Events{"ad Loaded"});  // at 1 s: the first request's delay
    StepSeconds(3.0);
    EXPECT_EQ(log.events, Events{"ad Loaded"});
}

TEST_F(SimulatedAdNetworkTest, ALoadedAdStaysLoadedUntilShown)
{
    StartAds(QuickSettings());
    InterstitialAd ad("unit");
    log.Listen(ad, "ad");
    ad.LoadAd(DefaultRequest());
    StepSeconds(1.0);
    StepSeconds(600.0);
    ad.LoadAd(DefaultRequest());  // nothing to do: it is loaded
    StepSeconds(2.0);
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(log.events, Events{"ad Loaded"});

    ad.Show();
    EXPECT_FALSE(ad.IsLoaded());
    ad.LoadAd(DefaultRequest());  // the next ad, while this one is up
    StepSeconds(1.0);
    EXPECT_TRUE(ad.IsLoaded());
}

TEST_F(SimulatedAdNetworkTest, ADestroyedAdIsNotLoadedAndHearsNothingMore)
{
    StartAds(QuickSettings());
    InterstitialAd loaded("unit");
    loaded.LoadAd(DefaultRequest());
    InterstitialAd loading("unit");
    log.Listen(loading, "loading");
    StepSeconds(0.5);
    loading.LoadAd(DefaultRequest());
    StepSeconds(0.5);
    ASSERT_TRUE(loaded.IsLoaded());

    loaded.Destroy();
    loading.Destroy();
    EXPECT_FALSE(loaded.IsLoaded());
    loaded.LoadAd(DefaultRequest());
    loaded.Show();
    StepSeconds(3.0);
    EXPECT_FALSE(loaded.IsLoaded());
    EXPECT_FALSE(network->CoversScreen());
    EXPECT_TRUE(log.events.empty());
}

// A notification already handed over in the same frame as the destruction is dropped too.
TEST_F(SimulatedAdNetworkTest, AnAdDestroyedByAnEarlierListenerOfTheFrameHearsNothing)
{
    StartAds(QuickSettings());
    InterstitialAd first("unit");
    auto second = std::make_unique<InterstitialAd>("unit");
    log.Listen(*second, "second");
    first.OnAdLoaded.AddListener([&](InterstitialAd&, const AdEventArgs&) { second->Destroy(); });
    first.LoadAd(DefaultRequest());
    second->LoadAd(DefaultRequest());
    StepSeconds(1.0);
    EXPECT_TRUE(first.IsLoaded());
    EXPECT_TRUE(log.events.empty());
}

// Showing -----------------------------------------------------------------------------------

TEST_F(SimulatedAdNetworkTest, AnInterstitialOpensAndClosesOnceItsCloseButtonShows)
{
    StartAds(QuickSettings());
    InterstitialAd ad("unit");
    log.Listen(ad, "ad");
    ad.LoadAd(DefaultRequest());
    StepSeconds(1.0);
    ad.Show();
    EXPECT_TRUE(ads->CoversScreen());
    Step(1, kStepSeconds);
    EXPECT_EQ(log.events, (Events{"ad Loaded", "ad Opening"}));

    std::optional<AdOverlay> overlay = network->Overlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->format, AdFormat::Interstitial);
    EXPECT_FALSE(overlay->canClose);
    EXPECT_FLOAT_EQ(overlay->countdownSeconds, 2.0f - float(kStepSeconds));
    EXPECT_FALSE(network->PressClose());

    StepSeconds(2.0);
    overlay = network->Overlay();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->canClose);
    EXPECT_EQ(overlay->countdownSeconds, 0.0f);
    EXPECT_TRUE(network->PressClose());
    EXPECT_FALSE(ads->CoversScreen());
    EXPECT_FALSE(network->Overlay());
    Step(1, kStepSeconds);
    EXPECT_EQ(log.events, (Events{"ad Loaded", "ad Opening", "ad Closed"}));
    EXPECT_FALSE(network->PressClose());
}

TEST_F(SimulatedAdNetworkTest, ARewardedVideoWatchedToItsEndEarnsTheRewardOnce)
{
    StartAds(QuickSettings());
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    log.Listen(video, "video");
    ShowLoadedVideo(video);
    EXPECT_EQ(log.events, (Events{"video Loaded", "video Opening", "video Started"}));
    std::optional<AdOverlay> overlay = network->Overlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->format, AdFormat::RewardedVideo);
    EXPECT_TRUE(overlay->canClose);
    EXPECT_FLOAT_EQ(overlay->countdownSeconds, 4.0f - float(kStepSeconds));

    StepSeconds(4.0 - 2 * kStepSeconds);
    EXPECT_EQ(log.events.size(), 3u);
    Step(1, kStepSeconds);
    EXPECT_EQ(log.events.back(), "video Rewarded coins 50");
    StepSeconds(30.0);
    EXPECT_TRUE(ads->CoversScreen());  // the player closes it
    EXPECT_TRUE(network->PressClose());
    EXPECT_FALSE(network->PressClose());
    StepSeconds(1.0);
    EXPECT_EQ(log.events, (Events{"video Loaded", "video Opening", "video Started",
                                  "video Rewarded coins 50", "video Closed"}));
    EXPECT_EQ(network->RewardsGranted(), 1);
}

TEST_F(SimulatedAdNetworkTest, ARewardedVideoClosedBeforeItsEndEarnsNothing)
{
    StartAds(QuickSettings());
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    log.Listen(video, "video");
    ShowLoadedVideo(video);
    StepSeconds(4.0 - 2 * kStepSeconds);
    EXPECT_TRUE(network->PressClose());
    StepSeconds(30.0);
    EXPECT_EQ(log.events,
              (Events{"video Loaded", "video Opening", "video Started", "video Closed"}));
    EXPECT_EQ(network->RewardsGranted(), 0);
}

// The advertiser's button leaves the game for the address, and the overlay ends.
class SimulatedAdNetworkAdvertiserTest : public AdsFixture
{
protected:
    void SetUp() override
    {
        AdSettings settings = QuickSettings();
        settings.advertiserAddress = "https://example.com/advertiser";
        StartAds(settings);
        network->SetUrlOpener([this](const std::string& address) { opened.push_back(address); });
    }

    std::vector<std::string> opened;
};

TEST_F(SimulatedAdNetworkAdvertiserTest, AVisitFromAVideoLeavesTheApplicationWithoutAReward)
{
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    log.Listen(video, "video");
    ShowLoadedVideo(video);
    EXPECT_TRUE(network->PressVisitAdvertiser());
    EXPECT_FALSE(ads->CoversScreen());
    StepSeconds(10.0);
    EXPECT_EQ(log.events, (Events{"video Loaded", "video Opening", "video Started",
                                  "video LeftApplication", "video Closed"}));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/advertiser"});
    EXPECT_FALSE(network->PressVisitAdvertiser());
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(SimulatedAdNetworkAdvertiserTest, PressesLandOnTheOverlaysButtons)
{
    InterstitialAd ad("unit");
    log.Listen(ad, "ad");
    ad.LoadAd(DefaultRequest());
    StepSeconds(1.0);
    EXPECT_FALSE(network->PressAt({10.0f, 10.0f}));  // nothing there yet
    ad.Show();
    Step(1, kStepSeconds);
    AdOverlay overlay = network->Overlay().value();
    glm::vec2 close = overlay.closeButton.min + 0.5f * overlay.closeButton.size;
    glm::vec2 visit = overlay.advertiserButton.min + 0.5f * overlay.advertiserButton.size;
    EXPECT_FALSE(overlay.closeButton.Contains(visit));

    EXPECT_TRUE(network->PressAt({10.0f, 900.0f}));  // the card takes it, and stays
    EXPECT_TRUE(network->PressAt(close));            // not closable yet
    EXPECT_TRUE(ads->CoversScreen());
    EXPECT_TRUE(network->PressAt(visit));
    EXPECT_FALSE(ads->CoversScreen());
    Step(1, kStepSeconds);
    EXPECT_EQ(log.events, (Events{"ad Loaded", "ad Opening", "ad LeftApplication", "ad Closed"}));
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(SimulatedAdNetworkAdvertiserTest, ABannerShowsAtTheBottomOnceLoadedAndOpensTheAdvertiser)
{
    network->SetScreenSize({540.0f, 960.0f});
    BannerView banner("banner-unit", AdSize::SmartBanner(), AdPosition::Bottom);
    log.Listen(banner, "banner");
    banner.LoadAd(DefaultRequest());
    EXPECT_TRUE(network->VisibleBanners().empty());
    StepSeconds(1.0);
    std::vector<ScreenRect> strips = network->VisibleBanners();
    ASSERT_EQ(strips.size(), 1u);
    // 50 units tall on a screen 360 units wide.
    EXPECT_EQ(strips[0].min, glm::vec2(0.0f, 885.0f));
    EXPECT_EQ(strips[0].size, glm::vec2(540.0f, 75.0f));
    EXPECT_FALSE(ads->CoversScreen());

    EXPECT_FALSE(network->PressAt({270.0f, 880.0f}));
    EXPECT_TRUE(network->PressAt({270.0f, 950.0f}));
    Step(1, kStepSeconds);
    EXPECT_EQ(log.events, (Events{"banner Loaded", "banner Opening", "banner LeftApplication",
                                  "banner Closed"}));
    EXPECT_EQ(opened.size(), 1u);

    banner.Destroy();
    EXPECT_TRUE(network->VisibleBanners().empty());
}

TEST_F(SimulatedAdNetworkTest, OneFullScreenAdAtATime)
{
    StartAds(QuickSettings());
    InterstitialAd ad("unit");
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    log.Listen(ad, "ad");
    ad.LoadAd(DefaultRequest());
    ShowLoadedVideo(video);
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(network->Overlay()->format, AdFormat::RewardedVideo);
    EXPECT_EQ(log.events, Events{"ad Loaded"});
}

TEST_F(SimulatedAdNetworkTest, AShowWithNothingLoadedDoesNothing)
{
    StartAds(QuickSettings());
    InterstitialAd ad("unit");
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    log.Listen(ad, "ad");
    log.Listen(video, "video");
    ad.Show();
    video.Show();
    StepSeconds(1.0);
    EXPECT_FALSE(ads->CoversScreen());
    EXPECT_TRUE(log.events.empty());
}

// Headless runs: the frame clock decides everything --------------------------------------

// A scripted session of two thousand frames at fill 1/2: keep both ads requested, show whatever
// has loaded, close each once its countdown is over; every event with its frame number.
Events FrameClockSession(std::uint64_t seed)
{
    ManualClock clock;
    World world(clock);
    AdSettings settings;
    settings.loadDelaySeconds = 0.25f;
    settings.fillRate = 0.5f;
    settings.videoLengthSeconds = 1.0f;
    settings.interstitialCloseDelaySeconds = 0.5f;
    SimulatedAdNetwork network(settings, AdTiming::FrameClock, seed);
    MobileAds ads(world, network);
    MobileAds::Initialize("app");
    auto interstitial = std::make_unique<InterstitialAd>("interstitial");
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    AdEventLog log;
    log.Listen(*interstitial, "interstitial");
    log.Listen(video, "video");
    Events stamped;
    for (int frame = 0; frame < 2000; ++frame) {
        clock.Advance(1.0 / 60.0);
        world.RunFrame();
        for (std::string& event : log.events)
            stamped.push_back(std::to_string(frame) + " " + event);
        log.events.clear();
        if (std::optional<AdOverlay> overlay = network.Overlay();
            overlay && overlay->canClose && overlay->countdownSeconds == 0.0f)
            network.PressClose();
        if (frame % 2 == 0 && interstitial->IsLoaded())
            interstitial->Show();
        if (video.IsLoaded())
            video.Show();
        interstitial->LoadAd(AdRequest::Builder().Build());
        video.LoadAd(AdRequest::Builder().Build(), "video");
    }
    return stamped;
}

TEST(SimulatedAdNetworkFrameClockTest, ASeededSessionRepeatsExactly)
{
    Events first = FrameClockSession(42);
    EXPECT_EQ(FrameClockSession(42), first);
    auto count = [&](const std::string& suffix) {
        return std::count_if(first.begin(), first.end(), [&](const std::string& event) {
            return event.size() >= suffix.size() &&
                   event.compare(event.size() - suffix.size(), suffix.size(), suffix) == 0;
        });
    };
    EXPECT_GT(count("video Rewarded coins 50"), 5);
    EXPECT_GT(count("interstitial Closed"), 5);
    EXPECT_GT(count("No fill for ad unit 'video'"), 5);
}

}  // namespace
}  // namespace spinshot
