#include "game/ads/AdmobBackground.h"

#include "engine/ads/AdRequest.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace spinshot {

namespace {

// Every request of the game is a default one: no targeting, no test devices, no extras.
AdRequest DefaultRequest()
{
    return AdRequest::Builder().Build();
}

// Raises the wrapper's event on each notification of the SDK's event. The shared rewarded video
// outlives the wrapper, so the forwarder holds a Handle.
template <typename Ad, typename Args>
void Forward(Signal<Ad&, const Args&>& from, AdmobBackground& wrapper,
             Signal<Ad&, const Args&> AdmobBackground::*to)
{
    from.AddListener([self = Handle<AdmobBackground>(wrapper), to](Ad& ad, const Args& args) {
        if (AdmobBackground* alive = self.Get())
            (alive->*to).Invoke(ad, args);
    });
}

void LogIfEmpty(const std::string& id, const char* message)
{
    if (id.empty())
        Log::Error("{}", message);
}

}  // namespace

AdmobBackground::AdmobBackground() = default;

AdmobBackground::~AdmobBackground() = default;

void AdmobBackground::Awake()
{
    if (AdmobBackground* first = instance.Get(); first != nullptr && first != this) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    instance = Handle<AdmobBackground>(this);
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

void AdmobBackground::Start()
{
    if (GetWorld().Service<MobileAds>() == nullptr) {
        Log::Warning("AdmobBackground: this run has no ads service, so no ads are shown");
        return;
    }
    LogIfEmpty(appId, "appId is empty");
    LogIfEmpty(adUnitIdInterstitial, "adUnitIdInterstitial is empty");
    LogIfEmpty(adUnitIdRewarded, "adUnitIdRewarded is empty");
    LogIfEmpty(adUnitIdBanner, "adUnitIdBanner is empty");
    MobileAds::Initialize(appId);

    if (showBanner) {
        RequestBanner();
        Forward(banner->OnAdLoaded, *this, &AdmobBackground::BannerLoaded);
        Forward(banner->OnAdFailedToLoad, *this, &AdmobBackground::BannerFailedToLoad);
        Forward(banner->OnAdOpening, *this, &AdmobBackground::BannerOpening);
        Forward(banner->OnAdClosed, *this, &AdmobBackground::BannerClosed);
        Forward(banner->OnAdLeavingApplication, *this, &AdmobBackground::BannerLeftApplication);
    }
    RequestInterstitial();

    rewardedVideo = &RewardBasedVideoAd::Instance();
    RequestRewardedVideo();
    Forward(rewardedVideo->OnAdLoaded, *this, &AdmobBackground::RewardedLoaded);
    Forward(rewardedVideo->OnAdFailedToLoad, *this, &AdmobBackground::RewardedFailedToLoad);
    Forward(rewardedVideo->OnAdOpening, *this, &AdmobBackground::RewardedOpening);
    Forward(rewardedVideo->OnAdStarted, *this, &AdmobBackground::RewardedStarted);
    Forward(rewardedVideo->OnAdRewarded, *this, &AdmobBackground::RewardedEarned);
    Forward(rewardedVideo->OnAdClosed, *this, &AdmobBackground::RewardedClosed);
    Forward(rewardedVideo->OnAdLeavingApplication, *this,
            &AdmobBackground::RewardedLeftApplication);

    StartRoutine(ReloadRoutine());
}

void AdmobBackground::OnDestroy()
{
    if (banner)
        banner->Destroy();
    if (interstitial)
        interstitial->Destroy();
}

void AdmobBackground::ShowInterstitialAd()
{
    if (!interstitial || !interstitial->IsLoaded())
        return;
    interstitial->Show();
    // The SDK reports a shown ad as no longer loaded; one still loaded was not shown, because
    // another ad covers the screen.
    if (!interstitial->IsLoaded()) {
        interstitialSpent = true;
        interstitialOnScreen = true;
    }
}

void AdmobBackground::ShowRewardedVideo()
{
    if (rewardedVideo != nullptr && rewardedVideo->IsLoaded())
        rewardedVideo->Show();
}

bool AdmobBackground::IsRewardedVideoLoaded() const
{
    return rewardedVideo != nullptr && rewardedVideo->IsLoaded();
}

void AdmobBackground::RequestBanner()
{
    banner =
        std::make_unique<BannerView>(adUnitIdBanner, AdSize::SmartBanner(), AdPosition::Bottom);
    banner->LoadAd(DefaultRequest());
}

void AdmobBackground::RequestInterstitial()
{
    // Called from start-up and the reload check, never from the old object's own events, so it
    // may be dropped here.
    if (interstitial)
        interstitial->Destroy();
    interstitial = std::make_unique<InterstitialAd>(adUnitIdInterstitial);
    interstitialSpent = false;
    interstitialOnScreen = false;
    // The object belongs to the wrapper and dies with it, so these may hold `this`.
    interstitial->OnAdFailedToLoad.AddListener(
        [this](InterstitialAd&, const AdFailedToLoadEventArgs&) { interstitialSpent = true; });
    interstitial->OnAdClosed.AddListener(
        [this](InterstitialAd&, const AdEventArgs&) { interstitialOnScreen = false; });
    Forward(interstitial->OnAdLoaded, *this, &AdmobBackground::InterstitialLoaded);
    Forward(interstitial->OnAdFailedToLoad, *this, &AdmobBackground::InterstitialFailedToLoad);
    Forward(interstitial->OnAdOpening, *this, &AdmobBackground::InterstitialOpening);
    Forward(interstitial->OnAdClosed, *this, &AdmobBackground::InterstitialClosed);
    Forward(interstitial->OnAdLeavingApplication, *this,
            &AdmobBackground::InterstitialLeftApplication);
    interstitial->LoadAd(DefaultRequest());
}

void AdmobBackground::RequestRewardedVideo()
{
    rewardedVideo->LoadAd(DefaultRequest(), adUnitIdRewarded);
}

Routine AdmobBackground::ReloadRoutine()
{
    for (;;) {
        co_await WaitForSecondsRealtime{kReloadSeconds};
        ReloadMissing();
    }
}

void AdmobBackground::ReloadMissing()
{
    // No note of a request in flight and no back-off: whatever is not loaded is asked for at
    // every check. A request still on its way is asked for again on the same object, which the
    // SDK ignores; replacing the object would drop that request, and with loads slower than
    // the check nothing would ever load.
    if (!interstitial->IsLoaded() && !interstitialOnScreen) {
        if (interstitialSpent)
            RequestInterstitial();
        else
            interstitial->LoadAd(DefaultRequest());
    }
    if (!rewardedVideo->IsLoaded())
        RequestRewardedVideo();
}

}  // namespace spinshot
