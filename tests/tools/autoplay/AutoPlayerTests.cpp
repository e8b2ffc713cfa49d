// The bot and full-screen ads: it watches an ad to its end, closes it through the pointer
// queue as a player would, and fires nothing while the ad covers the screen.
#include "tools/autoplay/AutoPlayer.h"

#include "engine/ads/AdRequest.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Random.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/AdOverlayScreen.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/GameScene.h"
#include "game/settings/GameSettings.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace spinshot {
namespace {

constexpr float kVideoSeconds = 3.0f;
constexpr float kCloseDelaySeconds = 1.5f;
// Long after either ad could have been closed.
constexpr int kFrameBudget = 60 * 10;

AdSettings BotAds()
{
    AdSettings settings;
    settings.loadDelaySeconds = 0.1f;
    settings.videoLengthSeconds = kVideoSeconds;
    settings.interstitialCloseDelaySeconds = kCloseDelaySeconds;
    return settings;
}

struct AdCase
{
    const char* name;
    AdFormat format;
    float coveredSeconds;  // at least this long on screen before the bot may close it
    int rewards;
};

void PrintTo(const AdCase& ad, std::ostream* out)
{
    *out << ad.name;
}

// The real game scene with the bot playing it, and an ad shown over it.
class AutoPlayerTest : public WorldFixture, public testing::WithParamInterface<AdCase>
{
protected:
    void SetUp() override
    {
        Result<GameSettings> settings =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(settings.Ok()) << settings.Error();
        // The same level whatever ran before in this process.
        Random::Seed(11);
        GameScene::Register(world, settings.Value());
        world.LoadSceneNow(GameScene::kSceneName);
        MobileAds::Initialize("app");
        video.OnAdRewarded.AddListener([this](RewardBasedVideoAd&, const Reward&) { ++rewards; });
    }

    PointerInput input{world};
    EventSystem events{world, input};
    PhysicsSystem physics{world};
    RecordingDevice device{world};
    SimulatedAdNetwork network{BotAds(), AdTiming::FrameClock, 5};
    MobileAds ads{world, network};
    AdOverlayScreen screen{world, input, network, BotAds()};
    AutoPlayer bot{world, input};
    InterstitialAd interstitial{"unit"};
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    int rewards = 0;
};

TEST_P(AutoPlayerTest, WatchesAnAdToItsEndAndClosesIt)
{
    const AdCase& ad = GetParam();
    bool isVideo = ad.format == AdFormat::RewardedVideo;
    if (isVideo)
        video.LoadAd(AdRequest::Builder().Build(), "video-unit");
    else
        interstitial.LoadAd(AdRequest::Builder().Build());
    Step(30);
    ASSERT_TRUE(isVideo ? video.IsLoaded() : interstitial.IsLoaded());
    if (isVideo)
        video.Show();
    else
        interstitial.Show();

    int tapsBefore = bot.Taps();
    int coveredFrames = 0;
    for (int frame = 0; frame < kFrameBudget && ads.CoversScreen(); ++frame) {
        Step();
        ++coveredFrames;
        ASSERT_EQ(bot.Taps(), tapsBefore) << "fired under the ad at frame " << frame;
    }
    EXPECT_FALSE(ads.CoversScreen()) << "the bot left the ad open";
    EXPECT_GE(coveredFrames * kFrameSeconds, ad.coveredSeconds);
    // Closed soon after it could be: a press and its release take a few frames.
    EXPECT_LE(coveredFrames * kFrameSeconds, ad.coveredSeconds + 0.2);
    Step(2);
    EXPECT_EQ(rewards, ad.rewards);
    EXPECT_EQ(network.RewardsGranted(), ad.rewards);
    EXPECT_TRUE(device.OpenedUrls().empty()) << "the bot visited the advertiser";
}

INSTANTIATE_TEST_SUITE_P(
    Ads, AutoPlayerTest,
    testing::Values(AdCase{"RewardedVideo", AdFormat::RewardedVideo, kVideoSeconds, 1},
                    AdCase{"Interstitial", AdFormat::Interstitial, kCloseDelaySeconds, 0}),
    [](const testing::TestParamInfo<AdCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spinshot
