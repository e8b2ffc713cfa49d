// SDL events as the game sees them: the mouse and each finger as pointers in window
// coordinates, SDL's mouse and touch copies of one another dropped, presses released when the
// window loses focus, the game's keys and controller buttons, the game's activity as the window
// and the app come and go, and the quit and fullscreen keys.
#include "engine/platform/sdl/SdlEventRouter.h"

#include "engine/core/World.h"
#include "engine/device/AppActivity.h"
#include "engine/input/GamepadInput.h"
#include "engine/input/KeyboardInput.h"
#include "engine/input/PointerInput.h"
#include "engine/time/Clock.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace spinshot {
namespace {

constexpr glm::vec2 kWindow{540.0f, 960.0f};

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0, Uint32 type = SDL_KEYDOWN)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

SDL_Event Window(Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

class SdlEventRouterTest : public testing::Test
{
protected:
    // Routes the events and returns the pointer events they queued, as the next frame sees them.
    std::vector<PointerEvent> Route(const std::vector<SDL_Event>& events)
    {
        for (const SDL_Event& event : events)
            actions.push_back(router.Route(event, kWindow));
        clock.Advance(1.0 / 60.0);
        world.RunFrame();
        return pointers.FrameEvents();
    }

    ManualClock clock;
    World world{clock};
    SdlEventRouter router{world};
    PointerInput pointers{world, kWindow};
    std::vector<WindowAction> actions;
};

void ExpectEvent(const PointerEvent& event, PointerAction action, int pointerId, glm::vec2 position)
{
    EXPECT_EQ(event.action, action);
    EXPECT_EQ(event.pointerId, pointerId);
    EXPECT_FLOAT_EQ(event.position.x, position.x);
    EXPECT_FLOAT_EQ(event.position.y, position.y);
}

// Moves with the button up reach the queue too, so that buttons highlight under the mouse.
TEST_F(SdlEventRouterTest, MouseIsPointerZeroAndReportsEveryMove)
{
    std::vector<PointerEvent> events = Route({
        MouseMotion(10, 10),
        MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200),
        MouseMotion(110, 210),
        MouseButton(SDL_MOUSEBUTTONUP, 120, 220),
        MouseMotion(130, 230),
    });
    ASSERT_EQ(events.size(), 5u);
    ExpectEvent(events[0], PointerAction::Move, 0, {10, 10});
    ExpectEvent(events[1], PointerAction::Press, 0, {100, 200});
    ExpectEvent(events[2], PointerAction::Move, 0, {110, 210});
    ExpectEvent(events[3], PointerAction::Release, 0, {120, 220});
    ExpectEvent(events[4], PointerAction::Move, 0, {130, 230});
}

TEST_F(SdlEventRouterTest, OtherMouseButtonsDoNotFire)
{
    EXPECT_TRUE(Route({MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT),
                       MouseButton(SDL_MOUSEBUTTONUP, 5, 5, 0, SDL_BUTTON_RIGHT),
                       MouseButton(SDL_MOUSEBUTTONUP, 5, 5)})
                    .empty());
}

TEST_F(SdlEventRouterTest, FingersAreScaledToWindowCoordinatesWithIdsOfTheirOwn)
{
    std::vector<PointerEvent> events = Route({
        Finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f),
        Finger(SDL_FINGERDOWN, 777, 0.1f, 0.9f),
        Finger(SDL_FINGERMOTION, 501, 0.6f, 0.25f),
        Finger(SDL_FINGERUP, 501, 0.6f, 0.5f),
        Finger(SDL_FINGERUP, 777, 0.2f, 1.0f),
    });
    ASSERT_EQ(events.size(), 5u);
    int first = events[0].pointerId;
    int second = events[1].pointerId;
    EXPECT_NE(first, SdlEventRouter::kMousePointerId);
    EXPECT_NE(second, SdlEventRouter::kMousePointerId);
    EXPECT_NE(first, second);
    ExpectEvent(events[0], PointerAction::Press, first, {270, 240});
    ExpectEvent(events[1], PointerAction::Press, second, {54, 864});
    ExpectEvent(events[2], PointerAction::Move, first, {324, 240});
    ExpectEvent(events[3], PointerAction::Release, first, {324, 480});
    ExpectEvent(events[4], PointerAction::Release, second, {108, 960});
}

TEST_F(SdlEventRouterTest, AFingerThatLiftedFreesItsIdAndUnknownFingersAreIgnored)
{
    std::vector<PointerEvent> events = Route({
        Finger(SDL_FINGERMOTION, 9, 0.5f, 0.5f),
        Finger(SDL_FINGERUP, 9, 0.5f, 0.5f),
        Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
        Finger(SDL_FINGERUP, 1, 0.5f, 0.5f),
        Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f),
        Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f),
    });
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].action, PointerAction::Press);
    EXPECT_EQ(events[2].pointerId, events[0].pointerId);
}

TEST_F(SdlEventRouterTest, OneTouchFiresOnceThoughSdlCopiesItAsAMouseAndTheMouseAsATouch)
{
    std::vector<PointerEvent> events = Route({
        Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f),
        MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID),
        MouseMotion(280, 480, SDL_TOUCH_MOUSEID),
        MouseButton(SDL_MOUSEBUTTONUP, 280, 480, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERUP, 3, 0.5f, 0.5f),
        MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
        Finger(SDL_FINGERDOWN, 0, 10.0f / 540.0f, 20.0f / 960.0f, SDL_MOUSE_TOUCHID),
    });
    ASSERT_EQ(events.size(), 3u);
    EXPECT_NE(events[0].pointerId, SdlEventRouter::kMousePointerId);
    EXPECT_EQ(events[1].pointerId, events[0].pointerId);
    ExpectEvent(events[2], PointerAction::Press, SdlEventRouter::kMousePointerId, {10, 20});
}

TEST_F(SdlEventRouterTest, LosingFocusReleasesEveryHeldPointerWhereItWasLastSeen)
{
    Route({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), MouseMotion(150, 250),
           Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f)});
    std::vector<PointerEvent> events = Route({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    ASSERT_EQ(events.size(), 2u);
    ExpectEvent(events[0], PointerAction::Release, 0, {150, 250});
    ExpectEvent(events[1], PointerAction::Release, events[1].pointerId, {270, 480});
    EXPECT_NE(events[1].pointerId, 0);
    // Nothing is held any more: the real release that follows is not sent twice.
    EXPECT_TRUE(
        Route({MouseButton(SDL_MOUSEBUTTONUP, 150, 250), Finger(SDL_FINGERUP, 4, 0.5f, 0.5f)})
            .empty());
}

class SdlEventRouterKeyboardTest : public SdlEventRouterTest
{
protected:
    // Routes the events and returns the key events they queued, as the next frame sees them.
    std::vector<KeyEvent> RouteKeys(const std::vector<SDL_Event>& events)
    {
        Route(events);
        return keys.FrameEvents();
    }

    KeyboardInput keys{world};
};

// Held keys repeat in SDL; the game sees one down and one up. Keys the game has no use for
// are not queued.
TEST_F(SdlEventRouterKeyboardTest, KeysReachTheKeyboardQueueOnceEach)
{
    std::vector<KeyEvent> events = RouteKeys({
        Key(SDLK_SPACE),
        Key(SDLK_SPACE, 1),
        Key(SDLK_a),
        Key(SDLK_SPACE, 0, SDL_KEYUP),
        Key(SDLK_RETURN),
        Key(SDLK_KP_ENTER, 0, SDL_KEYUP),
    });
    EXPECT_EQ(events, (std::vector<KeyEvent>{{KeyAction::Down, Key::Space},
                                             {KeyAction::Up, Key::Space},
                                             {KeyAction::Down, Key::Enter},
                                             {KeyAction::Up, Key::Enter}}));
    EXPECT_FALSE(keys.GetKey(Key::Enter));
    EXPECT_TRUE(keys.GetKeyDown(Key::Space));
    EXPECT_FALSE(world.QuitRequested());
}

// Esc and a phone's back key pause the game instead of quitting it; Backspace backs out.
TEST_F(SdlEventRouterKeyboardTest, EscapeAndBackAreKeysThatQuitNothing)
{
    std::vector<KeyEvent> events = RouteKeys({Key(SDLK_ESCAPE), Key(SDLK_AC_BACK, 0, SDL_KEYUP),
                                              Key(SDLK_BACKSPACE), Key(SDLK_UP), Key(SDLK_LEFT)});
    EXPECT_FALSE(world.QuitRequested());
    EXPECT_EQ(events, (std::vector<KeyEvent>{{KeyAction::Down, Key::Escape},
                                             {KeyAction::Up, Key::Escape},
                                             {KeyAction::Down, Key::Backspace},
                                             {KeyAction::Down, Key::ArrowUp},
                                             {KeyAction::Down, Key::ArrowLeft}}));
}

struct QuitCase
{
    const char* name;
    SDL_Event event;
    bool quits;
    WindowAction action;
};

class SdlEventRouterKeys : public SdlEventRouterTest, public testing::WithParamInterface<QuitCase>
{};

TEST_P(SdlEventRouterKeys, QuitOrWindowAction)
{
    Route({GetParam().event});
    EXPECT_EQ(world.QuitRequested(), GetParam().quits);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0], GetParam().action);
}

SDL_Event Quit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

INSTANTIATE_TEST_SUITE_P(
    Events, SdlEventRouterKeys,
    testing::Values(QuitCase{"EscapePauses", Key(SDLK_ESCAPE), false, WindowAction::None},
                    QuitCase{"Quit", Quit(), true, WindowAction::None},
                    QuitCase{"CloseButton", Window(SDL_WINDOWEVENT_CLOSE), true,
                             WindowAction::None},
                    QuitCase{"F11", Key(SDLK_F11), false, WindowAction::ToggleFullscreen},
                    QuitCase{"HeldF11", Key(SDLK_F11, 1), false, WindowAction::None},
                    QuitCase{"OtherKey", Key(SDLK_SPACE), false, WindowAction::None}),
    [](const testing::TestParamInfo<QuitCase>& info) { return info.param.name; });

SDL_Event App(Uint32 type)
{
    SDL_Event event{};
    event.type = type;
    return event;
}

SDL_Event PadButtonEvent(Uint8 button, SDL_JoystickID pad, Uint32 type = SDL_CONTROLLERBUTTONDOWN)
{
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = pad;
    event.cbutton.button = button;
    event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

struct ActivityCase
{
    const char* name;
    std::vector<SDL_Event> events;
    bool active;
    long long interruptions;
};

class SdlEventRouterActivity : public SdlEventRouterTest,
                               public testing::WithParamInterface<ActivityCase>
{
protected:
    AppActivity activity{world};
};

TEST_P(SdlEventRouterActivity, TheGameIsActiveOnlyFocusedShownAndInTheForeground)
{
    Route(GetParam().events);
    EXPECT_EQ(activity.Active(), GetParam().active);
    EXPECT_EQ(activity.Interruptions(), GetParam().interruptions);
    EXPECT_FALSE(world.QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Window, SdlEventRouterActivity,
    testing::Values(
        ActivityCase{"FocusLost", {Window(SDL_WINDOWEVENT_FOCUS_LOST)}, false, 1},
        ActivityCase{"FocusLostAndRegained",
                     {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
                     true,
                     1},
        // A minimised window usually loses the focus too: one interruption, not two.
        ActivityCase{"Minimised",
                     {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_FOCUS_LOST)},
                     false,
                     1},
        ActivityCase{"RestoredButNotYetFocused",
                     {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED),
                      Window(SDL_WINDOWEVENT_RESTORED)},
                     false,
                     1},
        ActivityCase{"HiddenAndShown",
                     {Window(SDL_WINDOWEVENT_HIDDEN), Window(SDL_WINDOWEVENT_SHOWN)},
                     true,
                     1},
        ActivityCase{"SentToTheBackground", {App(SDL_APP_WILLENTERBACKGROUND)}, false, 1},
        ActivityCase{"BackInTheForeground",
                     {App(SDL_APP_WILLENTERBACKGROUND), App(SDL_APP_DIDENTERBACKGROUND),
                      App(SDL_APP_DIDENTERFOREGROUND)},
                     true,
                     1},
        ActivityCase{"TwiceAway",
                     {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED),
                      Window(SDL_WINDOWEVENT_FOCUS_LOST)},
                     false,
                     2},
        ActivityCase{"OtherWindowEvents",
                     {Window(SDL_WINDOWEVENT_SIZE_CHANGED), Window(SDL_WINDOWEVENT_ENTER),
                      Window(SDL_WINDOWEVENT_LEAVE), Window(SDL_WINDOWEVENT_EXPOSED)},
                     true,
                     0}),
    [](const testing::TestParamInfo<ActivityCase>& info) { return info.param.name; });

class SdlEventRouterPadTest : public SdlEventRouterTest
{
protected:
    std::vector<GamepadEvent> RoutePad(const std::vector<SDL_Event>& events)
    {
        Route(events);
        return pads.FrameEvents();
    }

    GamepadInput pads{world};
};

// A, B, Start and the d-pad are the game's; other buttons are not queued.
TEST_F(SdlEventRouterPadTest, TheGamesButtonsReachTheGamepadQueueWithTheirController)
{
    std::vector<GamepadEvent> events = RoutePad({
        PadButtonEvent(SDL_CONTROLLER_BUTTON_A, 3),
        PadButtonEvent(SDL_CONTROLLER_BUTTON_X, 3),
        PadButtonEvent(SDL_CONTROLLER_BUTTON_A, 3, SDL_CONTROLLERBUTTONUP),
        PadButtonEvent(SDL_CONTROLLER_BUTTON_B, 5),
        PadButtonEvent(SDL_CONTROLLER_BUTTON_START, 5),
        PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_UP, 3),
        PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_DOWN, 3),
        PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_LEFT, 3),
        PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 3),
    });
    EXPECT_EQ(events, (std::vector<GamepadEvent>{{PadAction::Down, PadButton::A, 3},
                                                 {PadAction::Up, PadButton::A, 3},
                                                 {PadAction::Down, PadButton::B, 5},
                                                 {PadAction::Down, PadButton::Start, 5},
                                                 {PadAction::Down, PadButton::DpadUp, 3},
                                                 {PadAction::Down, PadButton::DpadDown, 3},
                                                 {PadAction::Down, PadButton::DpadLeft, 3},
                                                 {PadAction::Down, PadButton::DpadRight, 3}}));
    EXPECT_TRUE(pads.GetButtonDown(PadButton::B));
    EXPECT_FALSE(pads.GetButton(PadButton::A));
}

// A controller pulled out lets go of what it held; another one keeps holding its own.
TEST_F(SdlEventRouterPadTest, AControllerPulledOutLetsGoOfItsButtons)
{
    RoutePad({PadButtonEvent(SDL_CONTROLLER_BUTTON_A, 3),
              PadButtonEvent(SDL_CONTROLLER_BUTTON_A, 4),
              PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_LEFT, 3)});
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 3;
    RoutePad({removed});
    EXPECT_TRUE(pads.GetButton(PadButton::A)) << "the other controller still holds A";
    EXPECT_FALSE(pads.GetButton(PadButton::DpadLeft));
    EXPECT_FALSE(pads.GetButtonUp(PadButton::A));
    removed.cdevice.which = 4;
    RoutePad({removed});
    EXPECT_FALSE(pads.GetButton(PadButton::A));
    EXPECT_TRUE(pads.GetButtonUp(PadButton::A));
}

}  // namespace
}  // namespace spinshot
