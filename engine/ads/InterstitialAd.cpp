#include "engine/ads/InterstitialAd.h"

#include "engine/ads/AdNetwork.h"
#include "engine/ads/MobileAds.h"

namespace spinshot {

InterstitialAd::InterstitialAd(const std::string& adUnitId)
    : AdObject(MobileAds::Current(), MobileAds::Current().Network().CreateInterstitial(adUnitId))
{}

void InterstitialAd::LoadAd(const AdRequest& request)
{
    if (AdNetwork* network = Network())
        network->LoadAd(Id(), request);
}

bool InterstitialAd::IsLoaded() const
{
    AdNetwork* network = Network();
    return network != nullptr && network->IsLoaded(Id());
}

void InterstitialAd::Show()
{
    if (AdNetwork* network = Network())
        network->Show(Id());
}

void InterstitialAd::Deliver(const AdNotification& notification)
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
    case AdEvent::Closed:
        OnAdClosed.Invoke(*this, {});
        break;
    case AdEvent::LeftApplication:
        OnAdLeavingApplication.Invoke(*this, {});
        break;
    case AdEvent::Started:
    case AdEvent::Rewarded:
        break;  // video notifications; an interstitial earns nothing
    }
}

}  // namespace spinshot
