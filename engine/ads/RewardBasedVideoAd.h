// The ads SDK's one shared rewarded video (RewardBasedVideoAd::Instance()): requested with a
// request and an ad unit id, asked whether it has loaded, shown. Watching it to the end earns
// the reward; closing it before earns nothing. Events are raised on the main thread, with the
// shared object as sender.
#pragma once

#include "engine/ads/AdEventArgs.h"
#include "engine/ads/AdFailedToLoadEventArgs.h"
#include "engine/ads/AdObject.h"
#include "engine/ads/Reward.h"
#include "engine/core/Signal.h"

#include <string>

namespace spinshot {

class AdRequest;

class RewardBasedVideoAd final : public AdObject
{
public:
    // The current MobileAds service's object, made on first use; it lives as long as the
    // service does.
    static RewardBasedVideoAd& Instance();

    // A request while one is on its way, or while a video is loaded, does nothing.
    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    // Loaded from the Loaded event until the video is shown.
    bool IsLoaded() const;
    // Shows a loaded video over the whole screen; does nothing otherwise.
    void Show();

    Signal<RewardBasedVideoAd&, const AdEventArgs&> OnAdLoaded;
    Signal<RewardBasedVideoAd&, const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    Signal<RewardBasedVideoAd&, const AdEventArgs&> OnAdOpening;
    Signal<RewardBasedVideoAd&, const AdEventArgs&> OnAdStarted;
    // Once per show, when the video has played to its end.
    Signal<RewardBasedVideoAd&, const Reward&> OnAdRewarded;
    Signal<RewardBasedVideoAd&, const AdEventArgs&> OnAdClosed;
    Signal<RewardBasedVideoAd&, const AdEventArgs&> OnAdLeavingApplication;

private:
    friend class MobileAds;

    RewardBasedVideoAd(MobileAds& ads, AdId id) : AdObject(ads, id) {}
    void Deliver(const AdNotification& notification) override;
};

}  // namespace spinshot
