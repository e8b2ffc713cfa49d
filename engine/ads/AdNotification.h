// One notification of the ad network for one ad object, as it travels from the network's thread
// to the main thread through AdNotificationQueue.
#pragma once

#include "engine/ads/Reward.h"

#include <cstdint>
#include <string>

namespace spinshot {

using AdId = std::uint32_t;  // 0 is no ad

enum class AdEvent
{
    Loaded,
    FailedToLoad,     // message says why
    Opening,          // a full-screen ad (or the advertiser's page from a banner) opens
    Started,          // a rewarded video starts playing
    Rewarded,         // reward holds what was earned
    Closed,           // every opening ends with one closed
    LeftApplication,  // the player visits the advertiser
};

struct AdNotification
{
    AdId ad = 0;
    AdEvent event = AdEvent::Loaded;
    std::string message;
    Reward reward;
};

}  // namespace spinshot
