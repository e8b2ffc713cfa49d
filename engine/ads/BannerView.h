// A banner of the ads SDK: a strip of a given size at a screen position, made from an ad unit
// id, requested, and shown for as long as it lives once it has loaded. The ad wrapper makes one
// at start-up. Events are raised on the main thread, with the banner as sender.
#pragma once

#include "engine/ads/AdEventArgs.h"
#include "engine/ads/AdFailedToLoadEventArgs.h"
#include "engine/ads/AdObject.h"
#include "engine/ads/AdPosition.h"
#include "engine/ads/AdSize.h"
#include "engine/core/Signal.h"

#include <string>

namespace spinshot {

class AdRequest;

class BannerView final : public AdObject
{
public:
    BannerView(const std::string& adUnitId, AdSize size, AdPosition position);

    void LoadAd(const AdRequest& request);
    // Takes the banner off the screen and out of the network; later calls do nothing.
    void Destroy() { Release(); }

    Signal<BannerView&, const AdEventArgs&> OnAdLoaded;
    Signal<BannerView&, const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    // A press on the banner: opening, leaving for the advertiser, closed.
    Signal<BannerView&, const AdEventArgs&> OnAdOpening;
    Signal<BannerView&, const AdEventArgs&> OnAdClosed;
    Signal<BannerView&, const AdEventArgs&> OnAdLeavingApplication;

private:
    void Deliver(const AdNotification& notification) override;
};

}  // namespace spinshot
