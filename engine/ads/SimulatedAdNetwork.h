// The ad network the game runs against, windowed or headless: a request is answered after the
// load delay, served with the fill rate's chance (its own seeded generator, so the game's Random
// sequence is untouched) or failed with a message; a shown ad covers the screen as a "Test ad"
// overlay until its close or advertiser button is pressed, and a rewarded video watched to its
// end earns the reward. Its timing runs either on a worker thread that posts the notifications,
// as a real SDK's does, or on the frame clock for deterministic headless runs and tests.
#pragma once

#include "engine/ads/AdFormat.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdSettings.h"
#include "engine/ads/ScreenRect.h"

#include <glm/vec2.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace spinshot {

enum class AdTiming
{
    WorkerThread,  // real time on the machine's clock; notifications come from the worker
    FrameClock,    // the frame's real time, given to Update; notifications come from Update
};

class SimulatedAdNetwork final : public AdNetwork
{
public:
    // Banner sizes and the overlay's buttons are laid out in density-independent units: the
    // screen is kUnitsAcross of them wide, or kUnitsDown tall where that gives smaller units
    // (a landscape window), so that the buttons keep a phone's proportions on any screen.
    static constexpr float kUnitsAcross = 360.0f;
    static constexpr float kUnitsDown = 640.0f;

    SimulatedAdNetwork(AdSettings settings, AdTiming timing, std::uint64_t seed);
    // Stops the worker; notifications not yet posted are dropped.
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void SetNotificationQueue(AdNotificationQueue* queue) override;
    void Initialize(const std::string& appId) override;
    AdId CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    AdId CreateInterstitial(const std::string& unitId) override;
    AdId CreateRewardedVideo() override;
    void LoadAd(AdId ad, const AdRequest& request) override;
    void LoadRewardedVideo(AdId ad, const AdRequest& request, const std::string& unitId) override;
    bool IsLoaded(AdId ad) const override;
    void Show(AdId ad) override;
    void DestroyAd(AdId ad) override;
    bool CoversScreen() const override;
    void Update(double realSeconds) override;

    // The simulated screen, for the renderer and the input layer; main thread.
    void SetScreenSize(glm::vec2 pixels);
    glm::vec2 ScreenSize() const override;
    // The platform's open-URL service, called on the main thread with the advertiser's address;
    // without one the address is only logged.
    void SetUrlOpener(std::function<void(const std::string&)> open);
    std::optional<AdOverlay> Overlay() const;
    // The strips of the banners that have loaded, in creation order.
    std::vector<ScreenRect> VisibleBanners() const;
    // The same into the caller's vector, which keeps its storage: for a once-a-frame reader.
    void VisibleBanners(std::vector<ScreenRect>& strips) const override;
    // Ends the overlay when it can be closed; a rewarded video closed before its end earns
    // nothing. False when there is nothing to close yet.
    bool PressClose();
    // Leaves for the advertiser and ends the overlay: left application, then closed. False
    // when no overlay is up.
    bool PressVisitAdvertiser();
    // A press at a screen point: the overlay's buttons, else a banner's strip. True when an ad
    // took it (the overlay takes every press).
    bool PressAt(glm::vec2 point);

    // Rewards posted so far, for checking against the rewards the game heard of.
    int RewardsGranted() const;
    // With the worker: blocks until it has posted every notification due by now. With the
    // frame clock, Update posts them, and this returns at once.
    void WaitUntilDelivered();

private:
    enum class Stock
    {
        Empty,
        Loading,
        Loaded
    };
    struct Slot
    {
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        Stock stock = Stock::Empty;
    };
    enum class Step
    {
        FinishLoad,  // the notification says which outcome the request drew
        Notify,
        FinishVideo,  // the rewarded video has played to its end
    };
    struct Scheduled
    {
        double dueSeconds = 0.0;
        std::uint64_t order = 0;  // keeps events due at once in the order they were made
        Step step = Step::Notify;
        AdNotification notification;
    };
    struct Showing
    {
        AdId ad = 0;
        AdFormat format = AdFormat::Interstitial;
        double shownAtSeconds = 0.0;
        double endsAtSeconds = 0.0;  // video end, or when an interstitial's close appears
    };

    // Every *Locked function expects the mutex held.
    double NowLocked() const;
    AdId AddSlotLocked(Slot slot);
    void RequestLocked(AdId ad, Slot& slot);
    void ScheduleLocked(double dueSeconds, Step step, AdNotification notification);
    void CancelLocked(AdId ad, std::optional<Step> step);
    void DeliverDueLocked(double nowSeconds);
    void PostLocked(AdNotification notification);
    void EndOverlayLocked(bool visited);
    float UnitLocked() const;
    AdOverlay OverlayLocked() const;
    ScreenRect BannerRectLocked(const Slot& slot) const;
    void OpenAdvertiser();
    void RunWorker();

    const AdSettings settings;
    const AdTiming timing;
    const std::chrono::steady_clock::time_point start;
    mutable std::mutex mutex;
    std::condition_variable wake;       // tells the worker of a new event or of the stop
    std::condition_variable delivered;  // tells WaitUntilDelivered of posted notifications
    AdNotificationQueue* queue = nullptr;
    std::mt19937_64 fillDraws;
    bool initialised = false;
    std::map<AdId, Slot> slots;  // ids grow, so this is creation order
    AdId lastId = 0;
    std::vector<Scheduled> schedule;  // by due time, then order
    std::uint64_t nextOrder = 0;
    std::optional<Showing> showing;
    double clockSeconds = 0.0;
    glm::vec2 screenSize{1080.0f, 1920.0f};
    std::function<void(const std::string&)> openUrl;
    int rewardsGranted = 0;
    bool stopping = false;
    std::thread worker;  // last: it starts once everything above is set
};

}  // namespace spinshot
