// The real menu and game scenes with the bot playing them, for the capture tools' tests: a
// world with input, physics, a silent audio system, a recording device and an ad network on
// the frame clock. Each test opens a scene, after setting the bot and the store as it needs.
#pragma once

#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/SilentAudioSystem.h"
#include "engine/core/Random.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/AdOverlayScreen.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuScene.h"
#include "game/settings/GameSettings.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"
#include "tools/autoplay/AutoPlayer.h"

#include <gtest/gtest.h>

#include <optional>

namespace spinshot::test {

class CaptureFixture : public WorldFixture
{
protected:
    static constexpr const char* kConsentKey = "spinshot.PrivacyPolicyOnStart";
    static constexpr const char* kMoneyKey = "spinshot.Money";

    CaptureFixture() { world.SetService<AudioSystem>(&audio); }
    ~CaptureFixture() override
    {
        bot.reset();
        world.SetService<AudioSystem>(nullptr);
    }

    // Registers both scenes, makes the bot and loads `scene`; the same level whatever ran
    // before in this process.
    void Open(const char* scene, AutoPlayerSettings botSettings = {})
    {
        Result<GameSettings> settings =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(settings.Ok()) << settings.Error();
        Random::Seed(11);
        GameScene::Register(world, settings.Value());
        MenuScene::Register(world, settings.Value());
        bot.emplace(world, input, botSettings);
        world.LoadSceneNow(scene);
    }

    static AdSettings NoAds()
    {
        AdSettings settings;
        settings.fillRate = 0.0f;
        return settings;
    }

    SilentAudioSystem audio;
    PointerInput input{world};
    EventSystem events{world, input};
    PhysicsSystem physics{world};
    RecordingDevice device{world};
    SimulatedAdNetwork network{NoAds(), AdTiming::FrameClock, 5};
    MobileAds ads{world, network};
    AdOverlayScreen overlay{world, input, network, NoAds()};
    std::optional<AutoPlayer> bot;
};

}  // namespace spinshot::test
