#include "engine/ads/MobileAds.h"

#include "engine/ads/AdRequest.h"
#include "engine/ads/BannerCover.h"
#include "tests/engine/ads/AdsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace spinshot {
namespace {

using Events = std::vector<std::string>;

class MobileAdsTest : public test::AdsFixture
{
protected:
    // With the worker, the frame after the worker has posted everything due.
    void StepWhenDelivered()
    {
        network->WaitUntilDelivered();
        Step(1, kStepSeconds);
    }
};

TEST_F(MobileAdsTest, NotificationsFromTheWorkerAreHeardOnTheMainThreadOnly)
{
    AdSettings settings = QuickSettings();
    settings.loadDelaySeconds = 0.0f;
    settings.videoLengthSeconds = 0.0f;
    settings.interstitialCloseDelaySeconds = 0.0f;
    StartAds(settings, AdTiming::WorkerThread);
    InterstitialAd interstitial("interstitial");
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    log.Listen(interstitial, "interstitial");
    log.Listen(video, "video");

    interstitial.LoadAd(AdRequest::Builder().Build());
    video.LoadAd(AdRequest::Builder().Build(), "video");
    StepWhenDelivered();
    ASSERT_TRUE(video.IsLoaded());
    video.Show();
    StepWhenDelivered();
    EXPECT_TRUE(network->PressClose());
    StepWhenDelivered();
    interstitial.Show();
    StepWhenDelivered();
    EXPECT_TRUE(network->PressVisitAdvertiser());
    StepWhenDelivered();

    EXPECT_EQ(log.events,
              (Events{"interstitial Loaded", "video Loaded", "video Opening", "video Started",
                      "video Rewarded coins 50", "video Closed", "interstitial Opening",
                      "interstitial LeftApplication", "interstitial Closed"}));
    for (std::thread::id thread : log.threads)
        EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(MobileAdsTest, NothingIsHeardBetweenFrames)
{
    AdSettings settings = QuickSettings();
    settings.loadDelaySeconds = 0.0f;
    StartAds(settings, AdTiming::WorkerThread);
    InterstitialAd ad("unit");
    log.Listen(ad, "ad");
    ad.LoadAd(AdRequest::Builder().Build());
    network->WaitUntilDelivered();
    EXPECT_TRUE(ad.IsLoaded());  // the network knows at once
    EXPECT_TRUE(log.events.empty());
    Step(1, kStepSeconds);
    EXPECT_EQ(log.events, Events{"ad Loaded"});
}

TEST_F(MobileAdsTest, TheSharedRewardedVideoBelongsToItsService)
{
    StartAds(QuickSettings());
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    EXPECT_EQ(&RewardBasedVideoAd::Instance(), &video);
    video.OnAdLoaded.AddListener([](RewardBasedVideoAd&, const AdEventArgs&) {});

    ads.reset();
    ads.emplace(world, *network);
    EXPECT_EQ(RewardBasedVideoAd::Instance().OnAdLoaded.ListenerCount(), 0u);
}

TEST_F(MobileAdsTest, AdsThatOutliveTheServiceGoQuiet)
{
    StartAds(QuickSettings());
    auto ad = std::make_unique<InterstitialAd>("unit");
    auto banner = std::make_unique<BannerView>("banner", AdSize::SmartBanner(), AdPosition::Bottom);
    log.Listen(*ad, "ad");
    ad->LoadAd(AdRequest::Builder().Build());
    banner->LoadAd(AdRequest::Builder().Build());
    StepSeconds(1.0);
    ASSERT_TRUE(ad->IsLoaded());

    ads.reset();
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show();
    ad->LoadAd(AdRequest::Builder().Build());
    banner->Destroy();
    StepSeconds(2.0);
    EXPECT_FALSE(network->CoversScreen());
    EXPECT_EQ(log.events, Events{"ad Loaded"});
}

TEST_F(MobileAdsTest, CoversTheScreenWhileAFullScreenAdIsUp)
{
    StartAds(QuickSettings());
    InterstitialAd ad("unit");
    ad.LoadAd(AdRequest::Builder().Build());
    StepSeconds(1.0);
    EXPECT_FALSE(ads->CoversScreen());
    ad.Show();
    EXPECT_TRUE(ads->CoversScreen());
    StepSeconds(2.0);
    ASSERT_TRUE(network->PressClose());
    EXPECT_FALSE(ads->CoversScreen());
}

struct BannerCoverCase
{
    const char* name;
    glm::vec2 screen;
    AdSize size;
    AdPosition position;
    BannerCover expected;
};

class MobileAdsBannerCoverTest : public MobileAdsTest,
                                 public testing::WithParamInterface<BannerCoverCase>
{};

// What a banner covers is measured on the network's screen, as a share of its height, from
// the edge the strip sits at; nothing is covered before the banner has loaded or once it is gone.
TEST_P(MobileAdsBannerCoverTest, ReportsTheShareOfTheScreenALoadedBannerTakes)
{
    const BannerCoverCase& c = GetParam();
    StartAds(QuickSettings());
    network->SetScreenSize(c.screen);
    BannerView banner("banner-unit", c.size, c.position);
    banner.LoadAd(AdRequest::Builder().Build());
    BannerCover before = ads->CoveredByBanners();
    EXPECT_EQ(before.bottom, 0.0f);
    EXPECT_EQ(before.top, 0.0f);

    StepSeconds(1.0);
    BannerCover cover = ads->CoveredByBanners();
    EXPECT_NEAR(cover.bottom, c.expected.bottom, 1e-5f);
    EXPECT_NEAR(cover.top, c.expected.top, 1e-5f);

    banner.Destroy();
    EXPECT_EQ(ads->CoveredByBanners().bottom, 0.0f);
    EXPECT_EQ(ads->CoveredByBanners().top, 0.0f);
}

// A phone's 50-unit banner on a screen 360 units wide is 75 of 960 pixels; a landscape screen
// is 640 units tall, so the same banner is 50/640 of its height; a tablet's too.
INSTANTIATE_TEST_SUITE_P(Screens, MobileAdsBannerCoverTest,
                         testing::Values(BannerCoverCase{"PortraitBottom",
                                                         {540.0f, 960.0f},
                                                         AdSize::SmartBanner(),
                                                         AdPosition::Bottom,
                                                         {75.0f / 960.0f, 0.0f}},
                                         BannerCoverCase{"LandscapeBottom",
                                                         {960.0f, 540.0f},
                                                         AdSize::SmartBanner(),
                                                         AdPosition::Bottom,
                                                         {50.0f / 640.0f, 0.0f}},
                                         BannerCoverCase{"TabletBottom",
                                                         {768.0f, 1024.0f},
                                                         AdSize::SmartBanner(),
                                                         AdPosition::Bottom,
                                                         {50.0f / 640.0f, 0.0f}},
                                         BannerCoverCase{"PortraitTop",
                                                         {540.0f, 960.0f},
                                                         AdSize{320, 50},
                                                         AdPosition::Top,
                                                         {0.0f, 75.0f / 960.0f}}),
                         [](const testing::TestParamInfo<BannerCoverCase>& info) {
                             return info.param.name;
                         });

#ifndef NDEBUG
TEST_F(MobileAdsTest, DeletingAnAdInsideItsOwnEventIsCaught)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(
        {
            StartAds(QuickSettings());
            auto ad = std::make_unique<InterstitialAd>("unit");
            ad->OnAdLoaded.AddListener([&](InterstitialAd&, const AdEventArgs&) { ad.reset(); });
            ad->LoadAd(AdRequest::Builder().Build());
            StepSeconds(1.0);
        },
        "deleted inside its own event");
}
#endif

}  // namespace
}  // namespace spinshot
