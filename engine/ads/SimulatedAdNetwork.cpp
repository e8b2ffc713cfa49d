#include "engine/ads/SimulatedAdNetwork.h"

#include "engine/ads/AdNotificationQueue.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>

namespace spinshot {

namespace {

// The overlay's layout in density-independent units.
// The close button is wide enough for a word or two ("Close (no reward)").
constexpr glm::vec2 kCloseSizeUnits{132.0f, 40.0f};
constexpr float kCloseMarginUnits = 12.0f;
constexpr glm::vec2 kAdvertiserSizeUnits{240.0f, 48.0f};
constexpr float kAdvertiserBottomUnits = 64.0f;

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(AdSettings settings, AdTiming timing, std::uint64_t seed)
    : settings(std::move(settings)), timing(timing), start(std::chrono::steady_clock::now()),
      fillDraws(seed)
{
    if (timing == AdTiming::WorkerThread)
        worker = std::thread([this] { RunWorker(); });
}

SimulatedAdNetwork::~SimulatedAdNetwork()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable())
        worker.join();
}

void SimulatedAdNetwork::SetNotificationQueue(AdNotificationQueue* queue)
{
    std::lock_guard lock(mutex);
    this->queue = queue;
}

void SimulatedAdNetwork::Initialize(const std::string& appId)
{
    std::lock_guard lock(mutex);
    initialised = !appId.empty();
}

AdId SimulatedAdNetwork::CreateBanner(const std::string& unitId, AdSize size, AdPosition position)
{
    std::lock_guard lock(mutex);
    return AddSlotLocked({AdFormat::Banner, unitId, size, position, Stock::Empty});
}

AdId SimulatedAdNetwork::CreateInterstitial(const std::string& unitId)
{
    std::lock_guard lock(mutex);
    return AddSlotLocked({AdFormat::Interstitial, unitId, {}, AdPosition::Bottom, Stock::Empty});
}

AdId SimulatedAdNetwork::CreateRewardedVideo()
{
    std::lock_guard lock(mutex);
    return AddSlotLocked({AdFormat::RewardedVideo, {}, {}, AdPosition::Bottom, Stock::Empty});
}

AdId SimulatedAdNetwork::AddSlotLocked(Slot slot)
{
    slots.emplace(++lastId, std::move(slot));
    return lastId;
}

void SimulatedAdNetwork::LoadAd(AdId ad, const AdRequest&)
{
    std::lock_guard lock(mutex);
    auto it = slots.find(ad);
    if (it == slots.end())
        return;
    assert(it->second.format != AdFormat::RewardedVideo &&
           "a rewarded video is requested with its unit id: use LoadRewardedVideo");
    RequestLocked(ad, it->second);
}

void SimulatedAdNetwork::LoadRewardedVideo(AdId ad, const AdRequest&, const std::string& unitId)
{
    std::lock_guard lock(mutex);
    auto it = slots.find(ad);
    if (it == slots.end())
        return;
    assert(it->second.format == AdFormat::RewardedVideo &&
           "only the rewarded video takes a unit id with each request");
    if (it->second.stock == Stock::Empty)
        it->second.unitId = unitId;
    RequestLocked(ad, it->second);
}

void SimulatedAdNetwork::RequestLocked(AdId ad, Slot& slot)
{
    // One request at a time per object, and a loaded ad stays until it is shown.
    if (slot.stock != Stock::Empty)
        return;
    slot.stock = Stock::Loading;
    AdNotification outcome{ad, AdEvent::FailedToLoad, {}, {}};
    if (!initialised) {
        outcome.message = fmt::format("Request for ad unit '{}' failed: the ads SDK is not "
                                      "initialised with an application id",
                                      slot.unitId);
    } else if (slot.unitId.empty()) {
        outcome.message = "Invalid request: the ad unit id is empty";
    } else {
        // 53 random bits give a uniform draw in [0, 1): a rate of 1 always fills, 0 never.
        double draw = static_cast<double>(fillDraws() >> 11) * 0x1.0p-53;
        if (draw < static_cast<double>(settings.fillRate))
            outcome.event = AdEvent::Loaded;
        else
            outcome.message = fmt::format("No fill for ad unit '{}'", slot.unitId);
    }
    ScheduleLocked(NowLocked() + settings.loadDelaySeconds, Step::FinishLoad, std::move(outcome));
}

bool SimulatedAdNetwork::IsLoaded(AdId ad) const
{
    std::lock_guard lock(mutex);
    auto it = slots.find(ad);
    return it != slots.end() && it->second.stock == Stock::Loaded;
}

void SimulatedAdNetwork::Show(AdId ad)
{
    std::lock_guard lock(mutex);
    auto it = slots.find(ad);
    if (it == slots.end() || it->second.stock != Stock::Loaded || showing)
        return;
    Slot& slot = it->second;
    assert(slot.format != AdFormat::Banner && "a banner shows once loaded; it has no Show");
    slot.stock = Stock::Empty;
    double now = NowLocked();
    bool video = slot.format == AdFormat::RewardedVideo;
    double length = video ? settings.videoLengthSeconds : settings.interstitialCloseDelaySeconds;
    showing = Showing{ad, slot.format, now, now + length};
    ScheduleLocked(now, Step::Notify, {ad, AdEvent::Opening, {}, {}});
    if (video) {
        ScheduleLocked(now, Step::Notify, {ad, AdEvent::Started, {}, {}});
        ScheduleLocked(showing->endsAtSeconds, Step::FinishVideo,
                       {ad, AdEvent::Rewarded, {}, {settings.rewardType, settings.rewardAmount}});
    }
}

void SimulatedAdNetwork::DestroyAd(AdId ad)
{
    std::lock_guard lock(mutex);
    slots.erase(ad);
    CancelLocked(ad, std::nullopt);
    if (showing && showing->ad == ad)
        showing.reset();
}

bool SimulatedAdNetwork::CoversScreen() const
{
    std::lock_guard lock(mutex);
    return showing.has_value();
}

void SimulatedAdNetwork::Update(double realSeconds)
{
    if (timing != AdTiming::FrameClock)
        return;
    std::lock_guard lock(mutex);
    clockSeconds = std::max(clockSeconds, realSeconds);
    DeliverDueLocked(clockSeconds);
}

void SimulatedAdNetwork::SetScreenSize(glm::vec2 pixels)
{
    std::lock_guard lock(mutex);
    screenSize = pixels;
}

glm::vec2 SimulatedAdNetwork::ScreenSize() const
{
    std::lock_guard lock(mutex);
    return screenSize;
}

void SimulatedAdNetwork::SetUrlOpener(std::function<void(const std::string&)> open)
{
    std::lock_guard lock(mutex);
    openUrl = std::move(open);
}

std::optional<AdOverlay> SimulatedAdNetwork::Overlay() const
{
    std::lock_guard lock(mutex);
    if (!showing)
        return std::nullopt;
    return OverlayLocked();
}

std::vector<ScreenRect> SimulatedAdNetwork::VisibleBanners() const
{
    std::vector<ScreenRect> strips;
    VisibleBanners(strips);
    return strips;
}

void SimulatedAdNetwork::VisibleBanners(std::vector<ScreenRect>& strips) const
{
    std::lock_guard lock(mutex);
    strips.clear();
    for (const auto& [id, slot] : slots)
        if (slot.format == AdFormat::Banner && slot.stock == Stock::Loaded)
            strips.push_back(BannerRectLocked(slot));
}

bool SimulatedAdNetwork::PressClose()
{
    std::lock_guard lock(mutex);
    if (!showing || !OverlayLocked().canClose)
        return false;
    EndOverlayLocked(false);
    return true;
}

bool SimulatedAdNetwork::PressVisitAdvertiser()
{
    {
        std::lock_guard lock(mutex);
        if (!showing)
            return false;
        EndOverlayLocked(true);
    }
    OpenAdvertiser();
    return true;
}

bool SimulatedAdNetwork::PressAt(glm::vec2 point)
{
    {
        std::lock_guard lock(mutex);
        if (showing) {
            AdOverlay overlay = OverlayLocked();
            if (overlay.closeButton.Contains(point)) {
                if (overlay.canClose)
                    EndOverlayLocked(false);
                return true;
            }
            if (!overlay.advertiserButton.Contains(point))
                return true;
            EndOverlayLocked(true);
        } else {
            auto pressed = std::find_if(slots.begin(), slots.end(), [&](const auto& entry) {
                const Slot& slot = entry.second;
                return slot.format == AdFormat::Banner && slot.stock == Stock::Loaded &&
                       BannerRectLocked(slot).Contains(point);
            });
            if (pressed == slots.end())
                return false;
            // A banner opens the advertiser's page and the player comes back at once.
            double now = NowLocked();
            for (AdEvent event : {AdEvent::Opening, AdEvent::LeftApplication, AdEvent::Closed})
                ScheduleLocked(now, Step::Notify, {pressed->first, event, {}, {}});
        }
    }
    OpenAdvertiser();
    return true;
}

int SimulatedAdNetwork::RewardsGranted() const
{
    std::lock_guard lock(mutex);
    return rewardsGranted;
}

void SimulatedAdNetwork::WaitUntilDelivered()
{
    if (timing != AdTiming::WorkerThread)
        return;
    std::unique_lock lock(mutex);
    double until = NowLocked();
    delivered.wait(lock, [&] { return schedule.empty() || schedule.front().dueSeconds > until; });
}

double SimulatedAdNetwork::NowLocked() const
{
    if (timing == AdTiming::FrameClock)
        return clockSeconds;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SimulatedAdNetwork::ScheduleLocked(double dueSeconds, Step step, AdNotification notification)
{
    Scheduled entry{dueSeconds, nextOrder++, step, std::move(notification)};
    auto at = std::upper_bound(schedule.begin(), schedule.end(), entry,
                               [](const Scheduled& a, const Scheduled& b) {
                                   return a.dueSeconds < b.dueSeconds ||
                                          (a.dueSeconds == b.dueSeconds && a.order < b.order);
                               });
    schedule.insert(at, std::move(entry));
    wake.notify_one();
}

void SimulatedAdNetwork::CancelLocked(AdId ad, std::optional<Step> step)
{
    std::erase_if(schedule, [&](const Scheduled& entry) {
        return entry.notification.ad == ad && (!step || entry.step == *step);
    });
}

void SimulatedAdNetwork::DeliverDueLocked(double nowSeconds)
{
    auto due = std::find_if(schedule.begin(), schedule.end(),
                            [&](const Scheduled& entry) { return entry.dueSeconds > nowSeconds; });
    for (auto it = schedule.begin(); it != due; ++it) {
        switch (it->step) {
        case Step::FinishLoad: {
            auto slot = slots.find(it->notification.ad);
            if (slot == slots.end() || slot->second.stock != Stock::Loading)
                continue;
            bool filled = it->notification.event == AdEvent::Loaded;
            slot->second.stock = filled ? Stock::Loaded : Stock::Empty;
            break;
        }
        case Step::FinishVideo:
            ++rewardsGranted;
            break;
        case Step::Notify:
            break;
        }
        PostLocked(std::move(it->notification));
    }
    schedule.erase(schedule.begin(), due);
}

void SimulatedAdNetwork::PostLocked(AdNotification notification)
{
    if (queue != nullptr)
        queue->Push(std::move(notification));
}

void SimulatedAdNetwork::EndOverlayLocked(bool visited)
{
    double now = NowLocked();
    AdId ad = showing->ad;
    // Watched to the end, the reward stays due (at or before now, so it comes first); before
    // the end, it is forgone.
    if (showing->format == AdFormat::RewardedVideo && now < showing->endsAtSeconds)
        CancelLocked(ad, Step::FinishVideo);
    if (visited)
        ScheduleLocked(now, Step::Notify, {ad, AdEvent::LeftApplication, {}, {}});
    ScheduleLocked(now, Step::Notify, {ad, AdEvent::Closed, {}, {}});
    showing.reset();
}

float SimulatedAdNetwork::UnitLocked() const
{
    return std::min(screenSize.x / kUnitsAcross, screenSize.y / kUnitsDown);
}

AdOverlay SimulatedAdNetwork::OverlayLocked() const
{
    double now = NowLocked();
    float unit = UnitLocked();
    AdOverlay overlay;
    overlay.format = showing->format;
    overlay.countdownSeconds = static_cast<float>(std::max(0.0, showing->endsAtSeconds - now));
    overlay.canClose = showing->format == AdFormat::RewardedVideo || now >= showing->endsAtSeconds;
    glm::vec2 closeSize = kCloseSizeUnits * unit;
    float closeMargin = kCloseMarginUnits * unit;
    overlay.closeButton = {{screenSize.x - closeMargin - closeSize.x, closeMargin}, closeSize};
    glm::vec2 advertiserSize = kAdvertiserSizeUnits * unit;
    overlay.advertiserButton = {{0.5f * (screenSize.x - advertiserSize.x),
                                 screenSize.y - kAdvertiserBottomUnits * unit - advertiserSize.y},
                                advertiserSize};
    return overlay;
}

ScreenRect SimulatedAdNetwork::BannerRectLocked(const Slot& slot) const
{
    float unit = UnitLocked();
    glm::vec2 size{slot.size.width == AdSize::kFullWidth
                       ? screenSize.x
                       : static_cast<float>(slot.size.width) * unit,
                   static_cast<float>(slot.size.height) * unit};
    float top = slot.position == AdPosition::Top ? 0.0f : screenSize.y - size.y;
    return {{0.5f * (screenSize.x - size.x), top}, size};
}

void SimulatedAdNetwork::OpenAdvertiser()
{
    std::function<void(const std::string&)> open;
    {
        std::lock_guard lock(mutex);
        open = openUrl;
    }
    if (open)
        open(settings.advertiserAddress);
    else
        Log::Info("ads: the advertiser's page would open: {}", settings.advertiserAddress);
}

void SimulatedAdNetwork::RunWorker()
{
    std::unique_lock lock(mutex);
    while (!stopping) {
        DeliverDueLocked(NowLocked());
        delivered.notify_all();
        if (schedule.empty()) {
            wake.wait(lock);
        } else {
            auto due = start + std::chrono::ceil<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(schedule.front().dueSeconds));
            wake.wait_until(lock, due);
        }
    }
}

}  // namespace spinshot
