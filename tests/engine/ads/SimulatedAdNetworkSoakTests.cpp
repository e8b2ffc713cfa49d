// Thousands of shows with the network's notifications coming from its worker thread while the
// main thread loads, shows and closes: run under ThreadSanitizer by `make test-tsan`.
#include "engine/ads/SimulatedAdNetwork.h"

#include "engine/ads/AdRequest.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

namespace spinshot {
namespace {

constexpr int kShows = 3000;

TEST(SimulatedAdNetworkSoakTest, EveryRewardTheWorkerGrantsIsHeardOnceOnTheMainThread)
{
    ManualClock clock;
    World world(clock);
    AdSettings settings;
    settings.loadDelaySeconds = 0.0f;
    settings.fillRate = 0.8f;
    settings.videoLengthSeconds = 0.002f;
    settings.interstitialCloseDelaySeconds = 0.0f;
    settings.rewardAmount = 50.0f;
    SimulatedAdNetwork network(settings, AdTiming::WorkerThread, 3);
    network.SetUrlOpener([](const std::string&) {});
    MobileAds ads(world, network);
    MobileAds::Initialize("app");
    InterstitialAd interstitial("interstitial");
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();

    const std::thread::id mainThread = std::this_thread::get_id();
    int offThread = 0;
    int rewards = 0;
    long long coins = 0;
    int openings = 0;
    int closings = 0;
    video.OnAdRewarded.AddListener([&](RewardBasedVideoAd&, const Reward& reward) {
        offThread += std::this_thread::get_id() != mainThread;
        ++rewards;
        coins += static_cast<long long>(reward.amount);
    });
    video.OnAdOpening.AddListener([&](RewardBasedVideoAd&, const AdEventArgs&) { ++openings; });
    video.OnAdClosed.AddListener([&](RewardBasedVideoAd&, const AdEventArgs&) { ++closings; });
    interstitial.OnAdOpening.AddListener([&](InterstitialAd&, const AdEventArgs&) {
        offThread += std::this_thread::get_id() != mainThread;
        ++openings;
    });
    interstitial.OnAdClosed.AddListener([&](InterstitialAd&, const AdEventArgs&) { ++closings; });

    std::mt19937 choices(11);
    int shows = 0;
    int videoShows = 0;
    for (long long frame = 0; shows < kShows; ++frame) {
        ASSERT_LT(frame, 100LL * kShows) << "the ads stopped loading";
        clock.Advance(1.0 / 60.0);
        world.RunFrame();
        video.LoadAd(AdRequest::Builder().Build(), "video");
        interstitial.LoadAd(AdRequest::Builder().Build());
        if (video.IsLoaded()) {
            video.Show();
            ++shows;
            ++videoShows;
            switch (choices() % 3) {
            case 0:  // closed at once, before the video's end
                EXPECT_TRUE(network.PressClose());
                break;
            case 1: {  // watched to the end
                // The worker ends the video; on a loaded machine that may take a while.
                auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                while (network.Overlay().value().countdownSeconds > 0.0f &&
                       std::chrono::steady_clock::now() < giveUp)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                EXPECT_TRUE(network.Overlay().value().countdownSeconds == 0.0f);
                EXPECT_TRUE(network.PressClose());
                break;
            }
            default:
                EXPECT_TRUE(network.PressVisitAdvertiser());
                break;
            }
        } else if (interstitial.IsLoaded()) {
            interstitial.Show();
            ++shows;
            EXPECT_TRUE(network.PressClose());
        } else {
            // Frames cost nothing here: on a busy machine the worker could fall behind by any
            // number of them, so the next frame waits for what is due.
            network.WaitUntilDelivered();
        }
    }
    network.WaitUntilDelivered();
    clock.Advance(1.0 / 60.0);
    world.RunFrame();

    EXPECT_EQ(offThread, 0);
    EXPECT_EQ(rewards, network.RewardsGranted());
    EXPECT_EQ(coins, 50LL * rewards);
    EXPECT_EQ(openings, shows);
    EXPECT_EQ(closings, shows);
    // About a third of the videos were watched to the end.
    EXPECT_GE(rewards, videoShows / 3 - videoShows / 10);
    EXPECT_LT(rewards, videoShows);
}

}  // namespace
}  // namespace spinshot
