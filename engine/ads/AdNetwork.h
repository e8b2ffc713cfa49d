// The ad network behind the engine's ads SDK classes (MobileAds, BannerView, InterstitialAd,
// RewardBasedVideoAd): SimulatedAdNetwork now, a real mobile SDK's bridge later. MobileAds
// calls it on the main thread; it posts its notifications from whatever thread it likes.
#pragma once

#include "engine/ads/AdNotification.h"
#include "engine/ads/AdPosition.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/ScreenRect.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace spinshot {

class AdNotificationQueue;
class AdRequest;

class AdNetwork
{
public:
    virtual ~AdNetwork() = default;

    // Where notifications go from now on; nullptr drops them.
    virtual void SetNotificationQueue(AdNotificationQueue* queue) = 0;

    virtual void Initialize(const std::string& appId) = 0;
    virtual AdId CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
    virtual AdId CreateInterstitial(const std::string& unitId) = 0;
    // The one shared rewarded-video object; its unit id comes with each request.
    virtual AdId CreateRewardedVideo() = 0;
    // Each returns at once; the outcome arrives later as Loaded or FailedToLoad.
    virtual void LoadAd(AdId ad, const AdRequest& request) = 0;
    virtual void LoadRewardedVideo(AdId ad, const AdRequest& request,
                                   const std::string& unitId) = 0;
    // Answers at once.
    virtual bool IsLoaded(AdId ad) const = 0;
    // Shows a loaded full-screen ad; does nothing for an ad that is not loaded.
    virtual void Show(AdId ad) = 0;
    // Forgets the ad; notifications still on their way for it are dropped.
    virtual void DestroyAd(AdId ad) = 0;

    // A full-screen ad is up; the game below must take no input.
    virtual bool CoversScreen() const = 0;
    // The strips of the banners on the screen now, in screen pixels of ScreenSize, into the
    // caller's vector (cleared first, its storage kept for a once-a-frame reader).
    virtual void VisibleBanners(std::vector<ScreenRect>& strips) const = 0;
    // The screen the strips are laid out on, in pixels.
    virtual glm::vec2 ScreenSize() const = 0;
    // Once a frame, before the frame's notifications are handed out, with the frame's real
    // time in seconds: a network that runs on the frame clock advances here.
    virtual void Update(double realSeconds) = 0;
};

}  // namespace spinshot
