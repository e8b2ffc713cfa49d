// The common part of the ads SDK's objects (BannerView, InterstitialAd, RewardBasedVideoAd):
// the service they belong to, their id in the ad network, and the delivery of notifications to
// their events, which MobileAds does on the main thread.
#pragma once

#include "engine/ads/AdNotification.h"

namespace spinshot {

class AdNetwork;
class MobileAds;

class AdObject
{
public:
    // Deleting an ad object from inside one of its own events is a mistake: call Destroy there
    // (or, for the shared rewarded video, nothing) and drop the object after the event returns.
    virtual ~AdObject();
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

protected:
    AdObject(MobileAds& ads, AdId id);

    // The network while the object lives in it; nullptr once destroyed or once the service is
    // gone, when every call does nothing.
    AdNetwork* Network() const;
    AdId Id() const { return id; }
    void Release();

private:
    friend class MobileAds;

    virtual void Deliver(const AdNotification& notification) = 0;

    static inline const AdObject* delivering = nullptr;  // main thread only

    MobileAds* ads;
    AdId id;
};

}  // namespace spinshot
