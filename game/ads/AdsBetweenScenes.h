// Counts scene loads and asks for an interstitial at every scenesPerAd-th one. The scene set-up
// places it; the run's first copy stays across scene loads, later ones remove themselves.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace spinshot {

class AdsBetweenScenes final : public Component
{
public:
    int scenesPerAd = 3;  // 0 or less never asks

    void Awake() override;
    // Registers for the engine's scene loads, once; the first count is the load that made it.
    void OnEnable() override;

    // At each completed scene load.
    void CountSceneLoad();

private:
    static inline Handle<AdsBetweenScenes> instance;

    int loadCount = 0;
    int countedLoads = 0;  // the world's scene loads heard of so far
    bool registered = false;
};

}  // namespace spinshot
