// A full-screen interstitial of the ads SDK, made from an ad unit id: requested, asked whether
// it has loaded, shown, destroyed. The ad wrapper keeps one loaded. Events are raised on the
// main thread, with the interstitial as sender.
#pragma once

#include "engine/ads/AdEventArgs.h"
#include "engine/ads/AdFailedToLoadEventArgs.h"
#include "engine/ads/AdObject.h"
#include "engine/core/Signal.h"

#include <string>

namespace spinshot {

class AdRequest;

class InterstitialAd final : public AdObject
{
public:
    explicit InterstitialAd(const std::string& adUnitId);

    // A request while one is on its way, or while an ad is loaded, does nothing.
    void LoadAd(const AdRequest& request);
    // Loaded from the Loaded event until the ad is shown or destroyed.
    bool IsLoaded() const;
    // Shows a loaded ad over the whole screen; does nothing otherwise.
    void Show();
    // Out of the network; later calls do nothing and notifications on their way are dropped.
    void Destroy() { Release(); }

    Signal<InterstitialAd&, const AdEventArgs&> OnAdLoaded;
    Signal<InterstitialAd&, const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    Signal<InterstitialAd&, const AdEventArgs&> OnAdOpening;
    Signal<InterstitialAd&, const AdEventArgs&> OnAdClosed;
    Signal<InterstitialAd&, const AdEventArgs&> OnAdLeavingApplication;

private:
    void Deliver(const AdNotification& notification) override;
};

}  // namespace spinshot
