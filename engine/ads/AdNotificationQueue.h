// Hands ad notifications from the network's thread to the main thread: the network pushes from
// any thread, and MobileAds takes them all once a frame. The main thread polls, so a mutex is
// enough; nothing waits on the queue.
#pragma once

#include "engine/ads/AdNotification.h"

#include <mutex>
#include <vector>

namespace spinshot {

class AdNotificationQueue
{
public:
    AdNotificationQueue();

    // Any thread.
    void Push(AdNotification notification);
    // Swaps every queued notification, in push order, into `out` (cleared first), so that the
    // two vectors' storage is reused from frame to frame.
    void TakeAll(std::vector<AdNotification>& out);

private:
    std::mutex mutex;
    std::vector<AdNotification> queued;
};

}  // namespace spinshot
