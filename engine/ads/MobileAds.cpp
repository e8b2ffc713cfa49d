#include "engine/ads/MobileAds.h"

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdObject.h"
#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cassert>

namespace spinshot {

MobileAds::MobileAds(World& world, AdNetwork& network)
    : world(&world), network(&network), mainThread(std::this_thread::get_id())
{
    assert(world.Service<MobileAds>() == nullptr && "MobileAds: the world has an ads service");
    world.SetService<MobileAds>(this);
    world.AddFrameHook(FramePhase::PollEvents, [this] {
        if (this->world->Service<MobileAds>() == this)
            HandOutNotifications();
    });
    network.SetNotificationQueue(&queue);
    // A network on the frame clock starts from the world's present, not from zero.
    network.Update(Time::RealtimeSinceStartup());
}

MobileAds::~MobileAds()
{
    network->SetNotificationQueue(nullptr);
    rewardedVideo.reset();
    for (auto& [id, object] : objects)
        object->ads = nullptr;
    if (world->Service<MobileAds>() == this)
        world->SetService<MobileAds>(nullptr);
}

MobileAds& MobileAds::Current()
{
    MobileAds* ads = World::Current().Service<MobileAds>();
    assert(ads != nullptr && "ads SDK used before the platform layer made the MobileAds service");
    return *ads;
}

void MobileAds::Initialize(const std::string& appId)
{
    MobileAds& ads = Current();
    ads.AssertMainThread();
    ads.network->Initialize(appId);
}

bool MobileAds::CoversScreen() const
{
    return network->CoversScreen();
}

BannerCover MobileAds::CoveredByBanners() const
{
    AssertMainThread();
    BannerCover cover;
    glm::vec2 screen = network->ScreenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        return cover;
    network->VisibleBanners(strips);
    for (const ScreenRect& strip : strips) {
        float from = std::clamp(strip.min.y / screen.y, 0.0f, 1.0f);
        float to = std::clamp((strip.min.y + strip.size.y) / screen.y, 0.0f, 1.0f);
        if (from + to > 1.0f)
            cover.bottom = std::max(cover.bottom, 1.0f - from);
        else
            cover.top = std::max(cover.top, to);
    }
    return cover;
}

void MobileAds::Register(AdId id, AdObject& object)
{
    AssertMainThread();
    assert(id != 0 && objects.count(id) == 0 && "MobileAds: the network gave a used ad id");
    objects[id] = &object;
}

void MobileAds::Unregister(AdId id)
{
    objects.erase(id);
}

RewardBasedVideoAd& MobileAds::SharedRewardedVideo()
{
    AssertMainThread();
    if (!rewardedVideo)
        rewardedVideo.reset(new RewardBasedVideoAd(*this, network->CreateRewardedVideo()));
    return *rewardedVideo;
}

void MobileAds::HandOutNotifications()
{
    network->Update(Time::RealtimeSinceStartup());
    queue.TakeAll(handing);
    for (const AdNotification& notification : handing) {
        // An object destroyed since the network posted this hears nothing more.
        auto it = objects.find(notification.ad);
        if (it == objects.end())
            continue;
        AdObject::delivering = it->second;
        it->second->Deliver(notification);
        AdObject::delivering = nullptr;
    }
}

void MobileAds::AssertMainThread() const
{
    assert(std::this_thread::get_id() == mainThread &&
           "ads SDK objects belong to the main thread, where their events are raised");
}

}  // namespace spinshot
