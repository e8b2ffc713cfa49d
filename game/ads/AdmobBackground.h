// The only part of the game that talks to the ads SDK: it puts the banner at the bottom,
// keeps one interstitial and one rewarded video loaded, shows them when asked, and raises every
// SDK notification of its ads as an event of its own. AdsManager reaches it through Instance.
#pragma once

#include "engine/ads/AdEventArgs.h"
#include "engine/ads/AdFailedToLoadEventArgs.h"
#include "engine/ads/Reward.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "game/core/Singleton.h"

#include <memory>
#include <string>

namespace spinshot {

class BannerView;
class InterstitialAd;
class RewardBasedVideoAd;

class AdmobBackground final : public Singleton<AdmobBackground>
{
public:
    // Real seconds between two checks of what is missing.
    static constexpr float kReloadSeconds = 0.5f;

    std::string appId;
    std::string adUnitIdInterstitial;
    std::string adUnitIdRewarded;
    std::string adUnitIdBanner;
    bool showBanner = true;

    // Raised at once on each SDK notification, with the SDK's sender and argument record; every
    // event exists from construction.
    Signal<BannerView&, const AdEventArgs&> BannerLoaded;
    Signal<BannerView&, const AdFailedToLoadEventArgs&> BannerFailedToLoad;
    Signal<BannerView&, const AdEventArgs&> BannerOpening;
    Signal<BannerView&, const AdEventArgs&> BannerClosed;
    Signal<BannerView&, const AdEventArgs&> BannerLeftApplication;
    Signal<InterstitialAd&, const AdEventArgs&> InterstitialLoaded;
    Signal<InterstitialAd&, const AdFailedToLoadEventArgs&> InterstitialFailedToLoad;
    Signal<InterstitialAd&, const AdEventArgs&> InterstitialOpening;
    Signal<InterstitialAd&, const AdEventArgs&> InterstitialClosed;
    Signal<InterstitialAd&, const AdEventArgs&> InterstitialLeftApplication;
    Signal<RewardBasedVideoAd&, const AdEventArgs&> RewardedLoaded;
    Signal<RewardBasedVideoAd&, const AdFailedToLoadEventArgs&> RewardedFailedToLoad;
    Signal<RewardBasedVideoAd&, const AdEventArgs&> RewardedOpening;
    Signal<RewardBasedVideoAd&, const AdEventArgs&> RewardedStarted;
    Signal<RewardBasedVideoAd&, const Reward&> RewardedEarned;
    Signal<RewardBasedVideoAd&, const AdEventArgs&> RewardedClosed;
    Signal<RewardBasedVideoAd&, const AdEventArgs&> RewardedLeftApplication;

    AdmobBackground();
    ~AdmobBackground() override;

    // Each shows its ad when the SDK reports it loaded, and otherwise does nothing.
    void ShowInterstitialAd();
    void ShowRewardedVideo();
    // What the SDK reports right now; the wrapper keeps no flag of its own.
    bool IsRewardedVideoLoaded() const;
    // The screen-wide banner at the bottom; start-up calls it when showBanner is on.
    void RequestBanner();

    // The run's first wrapper survives scene loads; a later copy removes itself here.
    void Awake() override;
    // Initialises the SDK, requests every ad and starts the reload check.
    void Start() override;
    // Takes the banner and the interstitial out of the SDK.
    void OnDestroy() override;

private:
    void RequestInterstitial();
    void RequestRewardedVideo();
    // Every kReloadSeconds of real time, for the rest of the run.
    Routine ReloadRoutine();
    void ReloadMissing();

    static inline Handle<AdmobBackground> instance;

    std::unique_ptr<BannerView> banner;
    std::unique_ptr<InterstitialAd> interstitial;
    // An interstitial object serves one ad: once shown or failed it is replaced by a fresh one.
    bool interstitialSpent = false;
    // Shown and not closed yet; it is not replaced before it closes, which would end it early.
    bool interstitialOnScreen = false;
    RewardBasedVideoAd* rewardedVideo = nullptr;  // the SDK's shared one, once started
};

}  // namespace spinshot
