// A running world with the ads service over a simulated network on the frame clock, and a scene
// "Ads" that holds what the game scene's ads builder places: the wrapper, the pacers, the
// analytics start and the ads manager with its panels. Tests set the settings, then Load.
#pragma once

#include "engine/ads/AdRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdmobBackground.h"
#include "game/ads/AdsManager.h"
#include "game/scenes/AdPanels.h"
#include "game/scenes/UiBuilder.h"
#include "game/settings/AdsSceneSettings.h"
#include "tests/engine/ads/AdsFixture.h"

#include <gtest/gtest.h>

namespace spinshot::test {

class AdsSceneFixture : public AdsFixture
{
protected:
    static constexpr const char* kSceneName = "Ads";

    AdsSceneFixture()
    {
        network.emplace(QuickSettings(), AdTiming::FrameClock, 7);
        ads.emplace(world, *network);
        // Pacing far away, so that only the tests of the pacers see paced interstitials.
        sceneSettings.interstitialIntervalSeconds = 10000.0f;
        sceneSettings.scenesPerInterstitial = 0;
        world.RegisterScene(kSceneName, [this](World& w) {
            GameObject& canvas = w.CreateObject("Canvas");
            UiBuilder::Fill(canvas);
            canvas.AddComponent<Canvas>();
            AdPanels::Add(w, canvas, sceneSettings);
        });
    }

    // With a different network: before Load.
    void UseNetwork(const AdSettings& settings, AdTiming timing = AdTiming::FrameClock)
    {
        ads.reset();
        network.emplace(settings, timing, 7);
        ads.emplace(world, *network);
    }

    // Loads the scene and runs its first frame, where the wrapper starts.
    void Load()
    {
        world.LoadSceneNow(kSceneName);
        Step(1, kStepSeconds);
    }
    // Loads the scene again at the end of the next frame, as a restart does, and runs the new
    // scene's first frame.
    void Reload()
    {
        world.LoadScene(kSceneName);
        Step(2, kStepSeconds);
    }

    AdmobBackground& Wrapper() { return AdmobBackground::Instance(); }
    AdsManager& Manager() { return AdsManager::Instance(); }

    // Steps like StepSeconds, pressing the close button of each full-screen ad as soon as it
    // shows one, as an impatient player would.
    void StepClosingAds(double seconds)
    {
        int frames = static_cast<int>(seconds / kStepSeconds + 0.5);
        for (int i = 0; i < frames; ++i) {
            Step(1, kStepSeconds);
            network->PressClose();
        }
    }

    // The video shown and watched to its end, and the frame that hands out its reward.
    void WatchVideoToTheEnd()
    {
        StepSeconds(QuickSettings().videoLengthSeconds);
        Step(1, kStepSeconds);
    }

    AdsSceneSettings sceneSettings;
};

}  // namespace spinshot::test
