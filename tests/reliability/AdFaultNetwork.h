// An ad network that misbehaves on purpose, for the ad-fault harness: it wraps the simulated
// network, takes the notifications that network posts, and passes them on from a worker thread of
// its own, bent by one fault (duplicated, reordered, dropped, held back, stray). It records every
// show, so the harness can check the game against what the network really told it.
#pragma once

#include "engine/ads/AdFormat.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdNotificationQueue.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace spinshot {

class SimulatedAdNetwork;

enum class AdFault
{
    None,
    DuplicateReward,      // a show's reward is told three times
    RewardAfterClose,     // the reward comes right after the close, in the same pass
    RewardBeforeOpening,  // the reward comes before the opening and the start
    CloseWithoutReward,   // a video watched to its end closes without a reward
    LoadFailures,         // failures keep their message or lose it
    LoadedTwice,          // every load is told twice, and a stray load follows each close
    AfterDestroy,         // a destroyed ad keeps hearing of loads, shows, rewards and closes
    HeldOverReload,       // a show's reward and close are held until ReleaseHeld
    Shutdown,             // once Flood is called, notifications for every ad, every pass
};

// One full-screen ad the game opened, as the network told the game about it.
struct AdShowRecord
{
    AdFormat format = AdFormat::Interstitial;
    bool faulted = false;                  // the fault bent this show's notifications
    bool rewardedBeforeClose = false;      // a reward was passed on before the close
    bool rewardedAfterClose = false;       // a reward was passed on after the close
    double rewardAfterCloseSeconds = 0.0;  // real seconds from the close to that reward
    int rewardsPosted = 0;
    bool closed = false;             // the close was passed on
    double closedAtSeconds = 0.0;    // the game's real time when the close was passed on
    bool releasedByHarness = false;  // held until ReleaseHeld
};

class AdFaultNetwork final : public AdNetwork
{
public:
    // share: the chance that a show (or a failed load) is bent by the fault.
    AdFaultNetwork(SimulatedAdNetwork& inner, AdFault fault, double share, std::uint64_t seed);
    // Stops the worker; what it still holds is dropped.
    ~AdFaultNetwork() override;
    AdFaultNetwork(const AdFaultNetwork&) = delete;
    AdFaultNetwork& operator=(const AdFaultNetwork&) = delete;

    void SetNotificationQueue(AdNotificationQueue* queue) override;
    void Initialize(const std::string& appId) override;
    AdId CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    AdId CreateInterstitial(const std::string& unitId) override;
    AdId CreateRewardedVideo() override;
    void LoadAd(AdId ad, const AdRequest& request) override;
    void LoadRewardedVideo(AdId ad, const AdRequest& request, const std::string& unitId) override;
    bool IsLoaded(AdId ad) const override;
    // Records the show, and a Show while another ad covers the screen.
    void Show(AdId ad) override;
    void DestroyAd(AdId ad) override;
    bool CoversScreen() const override;
    void VisibleBanners(std::vector<ScreenRect>& strips) const override;
    glm::vec2 ScreenSize() const override;
    void Update(double realSeconds) override;

    // Blocks until the worker has passed on everything the wrapped network has posted so far.
    void WaitUntilDelivered();
    // A show's reward and close are held back (HeldOverReload) and its ad is off the screen.
    bool HoldsClosedShow() const;
    // Passes on the held notifications, marking their shows.
    void ReleaseHeld();
    // From now on (Shutdown), every pass posts a burst for every ad ever made.
    void Flood();

    std::vector<AdShowRecord> Shows() const;
    int OverlappingShows() const;
    // Notifications made up by the fault for ads that were destroyed or flooded.
    int StrayPosts() const;
    // Failures passed on with an empty message, and with one.
    int EmptyFailureMessages() const;
    int FailureMessages() const;

private:
    void RunWorker();
    void RouteLocked(AdNotification notification);
    void PostLocked(const AdNotification& notification);
    void PostStrayLocked(AdId ad);
    AdShowRecord* OpenShowLocked(AdId ad);
    bool DrawLocked();

    SimulatedAdNetwork& inner;
    const AdFault fault;
    const double share;
    AdNotificationQueue intercepted;  // the wrapped network posts here

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable passed;
    AdNotificationQueue* queue = nullptr;
    std::mt19937_64 draws;
    AdId rewardedVideo = 0;
    std::vector<AdId> made;
    std::vector<AdId> destroyedUnheard;  // destroyed, and not yet sent their stray burst
    std::vector<AdShowRecord> shows;
    std::map<AdId, std::size_t> openShow;  // ad -> its show whose close is not passed on yet
    std::vector<std::pair<std::size_t, AdNotification>> lateRewards;  // with its show's index
    std::vector<AdNotification> heldOpenings;
    std::vector<std::pair<std::size_t, AdNotification>> held;  // with the index of its show
    std::vector<AdNotification> batch;                         // worker only
    int overlapping = 0;
    int strays = 0;
    int emptyFailures = 0;
    int failures = 0;
    bool flooding = false;
    double realSeconds = 0.0;  // as the game last told it
    std::uint64_t passes = 0;
    std::uint64_t wanted = 0;  // passes a waiter needs done
    bool stopping = false;
    std::thread worker;  // last: it starts once everything above is set
};

}  // namespace spinshot
