// The engine's ads SDK service: initialisation with the application id, the registry of live ad
// objects and the hand-over of the network's notifications to the main thread. The platform
// layer or a test makes one after the World, over an AdNetwork; game code reaches it through
// the SDK classes (MobileAds::Initialize, BannerView, InterstitialAd, RewardBasedVideoAd).
#pragma once

#include "engine/ads/AdNotification.h"
#include "engine/ads/AdNotificationQueue.h"
#include "engine/ads/BannerCover.h"
#include "engine/ads/ScreenRect.h"

#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace spinshot {

class AdNetwork;
class AdObject;
class RewardBasedVideoAd;
class World;

class MobileAds
{
public:
    // Registers itself as the world's ads service. In the PollEvents phase of every frame it
    // lets the network advance, then raises the queued notifications' events on this thread,
    // the main thread: no listener ever runs on the network's thread.
    MobileAds(World& world, AdNetwork& network);
    // Ad objects still alive go quiet: they no longer load or show, and hear nothing.
    ~MobileAds();
    MobileAds(const MobileAds&) = delete;
    MobileAds& operator=(const MobileAds&) = delete;

    // The current world's service; there must be one.
    static MobileAds& Current();
    static void Initialize(const std::string& appId);

    // A full-screen ad covers the screen: the game below takes no input.
    bool CoversScreen() const;
    // The screen edges that loaded banners take as of now: a strip reaching into the lower half
    // of the screen counts from the bottom edge, any other from the top. Main thread; allocates
    // nothing once the first banners were counted.
    BannerCover CoveredByBanners() const;

    AdNetwork& Network() const { return *network; }

private:
    friend class AdObject;
    friend class RewardBasedVideoAd;

    void Register(AdId id, AdObject& object);
    void Unregister(AdId id);
    RewardBasedVideoAd& SharedRewardedVideo();
    void HandOutNotifications();
    void AssertMainThread() const;

    World* world;
    AdNetwork* network;
    std::thread::id mainThread;
    AdNotificationQueue queue;
    std::vector<AdNotification> handing;     // reused every frame
    mutable std::vector<ScreenRect> strips;  // reused by CoveredByBanners
    std::unordered_map<AdId, AdObject*> objects;
    std::unique_ptr<RewardBasedVideoAd> rewardedVideo;
};

}  // namespace spinshot
