#include "engine/ads/RewardBasedVideoAd.h"

#include "engine/ads/AdNetwork.h"
#include "engine/ads/MobileAds.h"

namespace spinshot {

RewardBasedVideoAd& RewardBasedVideoAd::Instance()
{
    return MobileAds::Current().SharedRewardedVideo();
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId)
{
    if (AdNetwork* network = Network())
        network->LoadRewardedVideo(Id(), request, adUnitId);
}

bool RewardBasedVideoAd::IsLoaded() const
{
    AdNetwork* network = Network();
    return network != nullptr && network->IsLoaded(Id());
}

void RewardBasedVideoAd::Show()
{
    if (AdNetwork* network = Network())
        network->Show(Id());
}

void RewardBasedVideoAd::Deliver(const AdNotification& notification)
{
    switch (notification.event) {
    case AdEvent::Loaded:
        OnAdLoaded.Invoke(*this, {});
        break;
    case AdEvent::FailedToLoad:
        OnAdFailedToLoad.Invoke(*this, {notification.message});
        break;
    case AdEvent::Opening:
        OnAdOpening.Invoke(*this, {});
        break;
    case AdEvent::Started:
        OnAdStarted.Invoke(*this, {});
        break;
    case AdEvent::Rewarded:
        OnAdRewarded.Invoke(*this, notification.reward);
        break;
    case AdEvent::Closed:
        OnAdClosed.Invoke(*this, {});
        break;
    case AdEvent::LeftApplication:
        OnAdLeavingApplication.Invoke(*this, {});
        break;
    }
}

}  // namespace spinshot
