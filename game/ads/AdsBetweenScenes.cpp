#include "game/ads/AdsBetweenScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"

namespace spinshot {

void AdsBetweenScenes::Awake()
{
    if (AdsBetweenScenes* first = instance.Get(); first != nullptr && first != this) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    instance = Handle<AdsBetweenScenes>(this);
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

void AdsBetweenScenes::OnEnable()
{
    if (registered || instance.Get() != this)
        return;
    registered = true;
    // The scene that holds it is loaded already: it is the first load counted.
    countedLoads = GetWorld().SceneLoadCount() - 1;
    // Scene loads are carried out at the end of a frame, before its FrameEnd hooks: each hook
    // call hears the loads since the last one. A hook cannot be taken back, so it holds a
    // Handle.
    GetWorld().AddFrameHook(FramePhase::FrameEnd, [self = Handle<AdsBetweenScenes>(this)] {
        AdsBetweenScenes* alive = self.Get();
        if (alive == nullptr)
            return;
        while (alive->countedLoads < alive->GetWorld().SceneLoadCount() && self.Get() != nullptr) {
            ++alive->countedLoads;
            alive->CountSceneLoad();
        }
    });
}

void AdsBetweenScenes::CountSceneLoad()
{
    ++loadCount;
    // Equality: lowering scenesPerAd below the count stops the requests.
    if (loadCount == scenesPerAd) {
        loadCount = 0;
        AdsManager::ShowInterstitial();
    }
}

}  // namespace spinshot
