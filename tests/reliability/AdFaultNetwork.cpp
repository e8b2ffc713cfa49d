#include "tests/reliability/AdFaultNetwork.h"

#include "engine/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <chrono>

namespace spinshot {

namespace {

// How often the worker looks for the wrapped network's notifications when nobody wakes it.
constexpr auto kPollInterval = std::chrono::microseconds(200);
constexpr int kDuplicateRewards = 3;

}  // namespace

AdFaultNetwork::AdFaultNetwork(SimulatedAdNetwork& inner, AdFault fault, double share,
                               std::uint64_t seed)
    : inner(inner), fault(fault), share(share), draws(seed)
{
    inner.SetNotificationQueue(&intercepted);
    worker = std::thread([this] { RunWorker(); });
}

AdFaultNetwork::~AdFaultNetwork()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
    inner.SetNotificationQueue(nullptr);
}

void AdFaultNetwork::SetNotificationQueue(AdNotificationQueue* target)
{
    // Under the lock the worker posts with: once this returns, nothing reaches the old queue.
    std::lock_guard lock(mutex);
    queue = target;
}

void AdFaultNetwork::Initialize(const std::string& appId)
{
    inner.Initialize(appId);
}

AdId AdFaultNetwork::CreateBanner(const std::string& unitId, AdSize size, AdPosition position)
{
    AdId id = inner.CreateBanner(unitId, size, position);
    std::lock_guard lock(mutex);
    made.push_back(id);
    return id;
}

AdId AdFaultNetwork::CreateInterstitial(const std::string& unitId)
{
    AdId id = inner.CreateInterstitial(unitId);
    std::lock_guard lock(mutex);
    made.push_back(id);
    return id;
}

AdId AdFaultNetwork::CreateRewardedVideo()
{
    AdId id = inner.CreateRewardedVideo();
    std::lock_guard lock(mutex);
    made.push_back(id);
    rewardedVideo = id;
    return id;
}

void AdFaultNetwork::LoadAd(AdId ad, const AdRequest& request)
{
    inner.LoadAd(ad, request);
}

void AdFaultNetwork::LoadRewardedVideo(AdId ad, const AdRequest& request, const std::string& unitId)
{
    inner.LoadRewardedVideo(ad, request, unitId);
}

bool AdFaultNetwork::IsLoaded(AdId ad) const
{
    return inner.IsLoaded(ad);
}

void AdFaultNetwork::Show(AdId ad)
{
    std::lock_guard lock(mutex);
    // Only the main thread shows and closes ads, so nothing changes the cover in between.
    bool covered = inner.CoversScreen();
    if (covered)
        ++overlapping;
    inner.Show(ad);
    if (covered || !inner.CoversScreen())
        return;
    AdShowRecord record;
    record.format = ad == rewardedVideo ? AdFormat::RewardedVideo : AdFormat::Interstitial;
    record.faulted = DrawLocked();
    openShow[ad] = shows.size();
    shows.push_back(record);
}

void AdFaultNetwork::DestroyAd(AdId ad)
{
    inner.DestroyAd(ad);
    std::lock_guard lock(mutex);
    if (fault == AdFault::AfterDestroy)
        destroyedUnheard.push_back(ad);
    wake.notify_one();
}

bool AdFaultNetwork::CoversScreen() const
{
    return inner.CoversScreen();
}

void AdFaultNetwork::VisibleBanners(std::vector<ScreenRect>& strips) const
{
    inner.VisibleBanners(strips);
}

glm::vec2 AdFaultNetwork::ScreenSize() const
{
    return inner.ScreenSize();
}

void AdFaultNetwork::Update(double realSecondsNow)
{
    inner.Update(realSecondsNow);
    std::lock_guard lock(mutex);
    realSeconds = realSecondsNow;
}

void AdFaultNetwork::WaitUntilDelivered()
{
    inner.WaitUntilDelivered();
    std::unique_lock lock(mutex);
    // Two whole passes: the first may have begun before the wrapped network's last post.
    std::uint64_t until = passes + 2;
    wanted = std::max(wanted, until);
    wake.notify_one();
    passed.wait(lock, [&] { return passes >= until || stopping; });
}

bool AdFaultNetwork::HoldsClosedShow() const
{
    std::lock_guard lock(mutex);
    return std::any_of(held.begin(), held.end(),
                       [](const auto& entry) { return entry.second.event == AdEvent::Closed; });
}

void AdFaultNetwork::ReleaseHeld()
{
    std::lock_guard lock(mutex);
    for (const auto& [index, notification] : held) {
        AdShowRecord& show = shows[index];
        show.releasedByHarness = true;
        if (notification.event == AdEvent::Rewarded) {
            ++show.rewardsPosted;
            show.rewardedBeforeClose = true;
        } else if (notification.event == AdEvent::Closed) {
            show.closed = true;
        }
        // Past the open shows: the ad may have been shown again since.
        if (queue != nullptr)
            queue->Push(notification);
    }
    held.clear();
}

void AdFaultNetwork::Flood()
{
    std::lock_guard lock(mutex);
    flooding = true;
    wake.notify_one();
}

std::vector<AdShowRecord> AdFaultNetwork::Shows() const
{
    std::lock_guard lock(mutex);
    return shows;
}

int AdFaultNetwork::OverlappingShows() const
{
    std::lock_guard lock(mutex);
    return overlapping;
}

int AdFaultNetwork::StrayPosts() const
{
    std::lock_guard lock(mutex);
    return strays;
}

int AdFaultNetwork::EmptyFailureMessages() const
{
    std::lock_guard lock(mutex);
    return emptyFailures;
}

int AdFaultNetwork::FailureMessages() const
{
    std::lock_guard lock(mutex);
    return failures;
}

void AdFaultNetwork::RunWorker()
{
    std::unique_lock lock(mutex);
    while (!stopping) {
        lock.unlock();
        intercepted.TakeAll(batch);
        lock.lock();
        for (AdNotification& notification : batch)
            RouteLocked(std::move(notification));
        for (AdId ad : destroyedUnheard)
            PostStrayLocked(ad);
        destroyedUnheard.clear();
        if (flooding)
            for (AdId ad : made)
                PostStrayLocked(ad);
        ++passes;
        passed.notify_all();
        wake.wait_for(lock, kPollInterval,
                      [&] { return stopping || passes < wanted || !destroyedUnheard.empty(); });
    }
}

void AdFaultNetwork::RouteLocked(AdNotification notification)
{
    AdShowRecord* show = OpenShowLocked(notification.ad);
    bool bent = show != nullptr && show->faulted && show->format == AdFormat::RewardedVideo;
    switch (fault) {
    case AdFault::DuplicateReward:
        if (bent && notification.event == AdEvent::Rewarded) {
            for (int i = 1; i < kDuplicateRewards; ++i)
                PostLocked(notification);
        }
        break;
    case AdFault::RewardAfterClose:
        if (bent && notification.event == AdEvent::Rewarded) {
            lateRewards.emplace_back(openShow.at(notification.ad), std::move(notification));
            return;
        }
        if (notification.event == AdEvent::Closed) {
            PostLocked(notification);
            // Past the open shows, which the close has just ended.
            for (const auto& [index, late] : lateRewards) {
                AdShowRecord& lateShow = shows[index];
                if (!lateShow.rewardedAfterClose)
                    lateShow.rewardAfterCloseSeconds = realSeconds - lateShow.closedAtSeconds;
                lateShow.rewardedAfterClose = true;
                ++lateShow.rewardsPosted;
                if (queue != nullptr)
                    queue->Push(late);
            }
            lateRewards.clear();
            return;
        }
        break;
    case AdFault::RewardBeforeOpening:
        if (bent &&
            (notification.event == AdEvent::Opening || notification.event == AdEvent::Started)) {
            heldOpenings.push_back(std::move(notification));
            return;
        }
        if (notification.event == AdEvent::Rewarded || notification.event == AdEvent::Closed) {
            if (notification.event == AdEvent::Rewarded)
                PostLocked(notification);
            for (const AdNotification& opening : heldOpenings)
                PostLocked(opening);
            heldOpenings.clear();
            if (notification.event == AdEvent::Rewarded)
                return;
        }
        break;
    case AdFault::CloseWithoutReward:
        if (bent && notification.event == AdEvent::Rewarded)
            return;
        break;
    case AdFault::LoadFailures:
        if (notification.event == AdEvent::FailedToLoad && DrawLocked())
            notification.message.clear();
        break;
    case AdFault::LoadedTwice:
        if (notification.event == AdEvent::Loaded)
            PostLocked(notification);
        if (notification.event == AdEvent::Closed && notification.ad == rewardedVideo) {
            PostLocked(notification);
            ++strays;
            PostLocked({rewardedVideo, AdEvent::Loaded, {}, {}});
            return;
        }
        break;
    case AdFault::HeldOverReload:
        if (bent &&
            (notification.event == AdEvent::Rewarded || notification.event == AdEvent::Closed)) {
            // The show is no longer open: a later show of the same ad gets its own records.
            held.emplace_back(openShow.at(notification.ad), std::move(notification));
            if (held.back().second.event == AdEvent::Closed)
                openShow.erase(held.back().second.ad);
            return;
        }
        break;
    case AdFault::None:
    case AdFault::AfterDestroy:
    case AdFault::Shutdown:
        break;
    }
    PostLocked(notification);
}

void AdFaultNetwork::PostLocked(const AdNotification& notification)
{
    if (AdShowRecord* show = OpenShowLocked(notification.ad)) {
        if (notification.event == AdEvent::Rewarded) {
            ++show->rewardsPosted;
            show->rewardedBeforeClose = true;
        } else if (notification.event == AdEvent::Closed) {
            show->closed = true;
            show->closedAtSeconds = realSeconds;
            openShow.erase(notification.ad);
        }
    }
    if (notification.event == AdEvent::FailedToLoad) {
        if (notification.message.empty())
            ++emptyFailures;
        else
            ++failures;
    }
    if (queue != nullptr)
        queue->Push(notification);
}

void AdFaultNetwork::PostStrayLocked(AdId ad)
{
    if (queue == nullptr && !flooding)
        return;
    for (AdEvent event :
         {AdEvent::Loaded, AdEvent::FailedToLoad, AdEvent::Opening, AdEvent::Started,
          AdEvent::Rewarded, AdEvent::LeftApplication, AdEvent::Closed}) {
        AdNotification stray{ad, event, "stray notification", {"coins", 50.0}};
        ++strays;
        // Past the show records: a stray is no show's reward or close.
        if (queue != nullptr)
            queue->Push(std::move(stray));
    }
}

AdShowRecord* AdFaultNetwork::OpenShowLocked(AdId ad)
{
    auto it = openShow.find(ad);
    return it == openShow.end() ? nullptr : &shows[it->second];
}

bool AdFaultNetwork::DrawLocked()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(draws) < share;
}

}  // namespace spinshot
