#include "engine/ads/BannerView.h"

#include "engine/ads/AdNetwork.h"
#include "engine/ads/MobileAds.h"

namespace spinshot {

BannerView::BannerView(const std::string& adUnitId, AdSize size, AdPosition position)
    : AdObject(MobileAds::Current(),
               MobileAds::Current().Network().CreateBanner(adUnitId, size, position))
{}

void BannerView::LoadAd(const AdRequest& request)
{
    if (AdNetwork* network = Network())
        network->LoadAd(Id(), request);
}

void BannerView::Deliver(const AdNotification& notification)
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
        break;  // video notifications; a banner plays none
    }
}

}  // namespace spinshot
