#include "engine/ads/AdNotificationQueue.h"

namespace spinshot {

namespace {

constexpr std::size_t kReservedNotifications = 32;

}  // namespace

AdNotificationQueue::AdNotificationQueue()
{
    queued.reserve(kReservedNotifications);
}

void AdNotificationQueue::Push(AdNotification notification)
{
    std::lock_guard lock(mutex);
    queued.push_back(std::move(notification));
}

void AdNotificationQueue::TakeAll(std::vector<AdNotification>& out)
{
    out.clear();
    std::lock_guard lock(mutex);
    out.swap(queued);
}

}  // namespace spinshot
