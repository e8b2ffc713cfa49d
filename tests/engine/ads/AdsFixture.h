// A running world with the ads service over a simulated network, and a recorder of the ad
// objects' events. Frames step by exact binary fractions of a second, so that load delays and
// video lengths land on known frames.
#pragma once

#include "engine/ads/AdRequest.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "tests/common/WorldFixture.h"

#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace spinshot::test {

// Every event of the objects it listens to, as "<name> <Event>" ("video Rewarded coins 50"),
// with the thread each listener ran on.
class AdEventLog
{
public:
    template <typename Ad> void Listen(Ad& ad, const std::string& name)
    {
        ad.OnAdLoaded.AddListener([=, this](Ad&, const AdEventArgs&) { Add(name + " Loaded"); });
        ad.OnAdFailedToLoad.AddListener([=, this](Ad&, const AdFailedToLoadEventArgs& args) {
            Add(name + " FailedToLoad " + args.message);
        });
        ad.OnAdOpening.AddListener([=, this](Ad&, const AdEventArgs&) { Add(name + " Opening"); });
        ad.OnAdClosed.AddListener([=, this](Ad&, const AdEventArgs&) { Add(name + " Closed"); });
        ad.OnAdLeavingApplication.AddListener(
            [=, this](Ad&, const AdEventArgs&) { Add(name + " LeftApplication"); });
        if constexpr (std::is_same_v<Ad, RewardBasedVideoAd>) {
            ad.OnAdStarted.AddListener(
                [=, this](Ad&, const AdEventArgs&) { Add(name + " Started"); });
            ad.OnAdRewarded.AddListener([=, this](Ad&, const Reward& reward) {
                Add(name + " Rewarded " + reward.type + " " + std::to_string(int(reward.amount)));
            });
        }
    }

    std::vector<std::string> events;
    std::vector<std::thread::id> threads;

private:
    void Add(std::string event)
    {
        events.push_back(std::move(event));
        threads.push_back(std::this_thread::get_id());
    }
};

class AdsFixture : public WorldFixture
{
protected:
    static constexpr double kStepSeconds = 1.0 / 16.0;

    // Load delay 1 s, always filled, 4 s videos, interstitials closable after 2 s.
    static AdSettings QuickSettings()
    {
        AdSettings settings;
        settings.loadDelaySeconds = 1.0f;
        settings.fillRate = 1.0f;
        settings.videoLengthSeconds = 4.0f;
        settings.interstitialCloseDelaySeconds = 2.0f;
        settings.rewardType = "coins";
        settings.rewardAmount = 50.0f;
        return settings;
    }

    void StartAds(const AdSettings& settings, AdTiming timing = AdTiming::FrameClock,
                  std::uint64_t seed = 7)
    {
        network.emplace(settings, timing, seed);
        ads.emplace(world, *network);
        MobileAds::Initialize(settings.appId);
    }

    void StepSeconds(double seconds)
    {
        Step(static_cast<int>(seconds / kStepSeconds + 0.5), kStepSeconds);
    }

    // A loaded rewarded video, shown, and the frame that hands out its opening.
    void ShowLoadedVideo(RewardBasedVideoAd& video)
    {
        video.LoadAd(AdRequest::Builder().Build(), "video-unit");
        StepSeconds(1.0);
        ASSERT_TRUE(video.IsLoaded());
        video.Show();
        Step(1, kStepSeconds);
    }

    // Destroyed before the world, so that nothing of the service outlives it.
    std::optional<SimulatedAdNetwork> network;
    std::optional<MobileAds> ads;
    AdEventLog log;
};

}  // namespace spinshot::test
