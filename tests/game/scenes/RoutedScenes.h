// The real scenes fed as a window feeds them: SDL events for the mouse, the keys, game
// controllers and the window go through the real SdlEventRouter into the pointer, key and
// gamepad queues and the app's activity, and on to the event system, the focus navigator and
// the game. The ads load quickly and always fill; sounds are recorded. For the pause's and the
// keys' tests.
#pragma once

#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/SilentAudioSystem.h"
#include "engine/core/Random.h"
#include "engine/device/AppActivity.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/GamepadInput.h"
#include "engine/input/KeyboardInput.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/sdl/SdlEventRouter.h"
#include "engine/time/Time.h"
#include "engine/ui/AdOverlayScreen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SoundNames.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/MovePlayer.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuScene.h"
#include "game/settings/GameSettings.h"
#include "game/shooting/ShootingPlayer.h"
#include "game/tower/CreateTower.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace spinshot::test {

// Public, so that tables of cases can drive a fixture from their lambdas.
class RoutedScenes : public WorldFixture
{
public:
    static constexpr glm::vec2 kScreen{1080.0f, 1920.0f};
    static constexpr glm::vec2 kTapPoint{540.0f, 1200.0f};  // the free screen below the tower
    static constexpr int kFramesToSettle = 60 * 5;
    static constexpr SDL_JoystickID kPad = 7;

    RoutedScenes() { world.SetService<AudioSystem>(&audio); }
    ~RoutedScenes() override
    {
        world.SetService<AudioSystem>(nullptr);
        Time::SetTimeScale(1.0f);
    }

    static AdSettings QuickAds()
    {
        AdSettings settings;
        settings.loadDelaySeconds = 0.1f;
        settings.fillRate = 1.0f;
        settings.videoLengthSeconds = 1.0f;
        return settings;
    }

    // The shipped settings, changed by `tweak` where a test needs other values.
    void Register(const std::function<void(GameSettings&)>& tweak = {})
    {
        Result<GameSettings> settings = GameSettings::Load(ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(settings.Ok()) << settings.Error();
        if (tweak)
            tweak(settings.Value());
        Random::Seed(31u);
        GameScene::Register(world, settings.Value());
        MenuScene::Register(world, settings.Value());
    }

    // Level 1, the tank standing at the risen tower.
    void LoadGame(const std::function<void(GameSettings&)>& tweak = {})
    {
        ASSERT_NO_FATAL_FAILURE(Register(tweak));
        world.LoadSceneNow(GameScene::kSceneName);
        ASSERT_NO_FATAL_FAILURE(StepUntil([] { return ReadyToShoot(); }));
    }

    // With the consent given already unless `firstLaunch`.
    void LoadMenu(bool firstLaunch = false)
    {
        if (!firstLaunch)
            store.SetInt(std::string(GameScene::kSaveKeyPrefix) + "PrivacyPolicyOnStart", 1);
        ASSERT_NO_FATAL_FAILURE(Register());
        world.LoadSceneNow(MenuScene::kSceneName);
        Step(5);
    }

    // Turns the tank round, so that shots fly off over the road behind it and hit nothing:
    // however long a key is held, no tier clears and no shot fails.
    static void AimAway()
    {
        ShootingPlayer::Instance().GetTransform().Rotate({0.0f, 1.0f, 0.0f}, 180.0f);
    }

    static bool ReadyToShoot()
    {
        GameController& controller = GameController::Instance();
        CreateTower* tower = controller.Tower();
        return MovePlayer::Instance().moveState == MoveState::Standing &&
               controller.MovingTowerCount() == 0 && tower != nullptr && !tower->IsLowering();
    }

    template <typename Condition> void StepUntil(Condition done, int budget = kFramesToSettle)
    {
        for (int frame = 0; frame < budget; ++frame) {
            if (done())
                return;
            Step();
        }
        FAIL() << "the awaited moment did not come in " << budget << " frames";
    }

    void StepFor(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrameSeconds))); }

    void Send(const SDL_Event& event) { router.Route(event, kScreen); }

    void KeyDown(SDL_Keycode key) { Send(KeyEvent(SDL_KEYDOWN, key)); }
    void KeyUp(SDL_Keycode key) { Send(KeyEvent(SDL_KEYUP, key)); }
    // Down for one frame, up for the next.
    void Stroke(SDL_Keycode key)
    {
        KeyDown(key);
        Step();
        KeyUp(key);
        Step();
    }

    void PadDown(Uint8 button) { Send(PadEvent(SDL_CONTROLLERBUTTONDOWN, button)); }
    void PadUp(Uint8 button) { Send(PadEvent(SDL_CONTROLLERBUTTONUP, button)); }
    void PadStroke(Uint8 button)
    {
        PadDown(button);
        Step();
        PadUp(button);
        Step();
    }

    void WindowEvent(Uint8 what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        Send(event);
    }
    void AppEvent(Uint32 type)
    {
        SDL_Event event{};
        event.type = type;
        Send(event);
    }

    void MouseDown(glm::vec2 at) { Send(MouseEvent(SDL_MOUSEBUTTONDOWN, at)); }
    void MouseUp(glm::vec2 at) { Send(MouseEvent(SDL_MOUSEBUTTONUP, at)); }
    void Click(glm::vec2 at)
    {
        MouseDown(at);
        Step();
        MouseUp(at);
        Step();
    }

    int Shots() const
    {
        std::vector<std::string> cues = audio.EffectNames();
        return static_cast<int>(std::count(cues.begin(), cues.end(), SoundNames::kShot));
    }

    std::string Focused() const
    {
        const GameObject* focused = focus.Focused();
        return focused != nullptr ? focused->name : "none";
    }

    static glm::vec2 CentreOf(const Component* component)
    {
        const RectTransform* rect = component != nullptr
                                        ? component->GetGameObject().GetComponent<RectTransform>()
                                        : nullptr;
        return rect != nullptr ? rect->ScreenRect().Center() : glm::vec2(-1.0f);
    }

    PointerInput input{world};
    KeyboardInput keys{world};
    GamepadInput pads{world};
    AppActivity activity{world};
    EventSystem events{world, input};
    PhysicsSystem physics{world};
    SilentAudioSystem audio;
    RecordingDevice device{world};
    SimulatedAdNetwork network{QuickAds(), AdTiming::FrameClock, 5};
    MobileAds ads{world, network};
    AdOverlayScreen screen{world, input, network, QuickAds()};
    FocusNavigator focus{world, events, input};
    SdlEventRouter router{world};

private:
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        return event;
    }
    static SDL_Event PadEvent(Uint32 type, Uint8 button)
    {
        SDL_Event event{};
        event.type = type;
        event.cbutton.which = kPad;
        event.cbutton.button = button;
        return event;
    }
    static SDL_Event MouseEvent(Uint32 type, glm::vec2 at)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(at.x);
        event.button.y = static_cast<int>(at.y);
        return event;
    }
};

}  // namespace spinshot::test
