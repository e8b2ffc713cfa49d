#include "engine/platform/sdl/SdlEventRouter.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/AppActivity.h"
#include "engine/input/GamepadInput.h"
#include "engine/input/KeyboardInput.h"
#include "engine/input/PointerInput.h"

#include <SDL.h>

#include <optional>

namespace spinshot {

namespace {

void Send(World& world, PointerAction action, int pointerId, glm::vec2 position)
{
    if (PointerInput* pointers = world.Service<PointerInput>())
        pointers->Push({action, pointerId, position});
}

std::optional<Key> KeyOf(SDL_Keycode code)
{
    switch (code) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    // A phone's back key pauses as Esc does.
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_LEFT:
        return Key::ArrowLeft;
    case SDLK_RIGHT:
        return Key::ArrowRight;
    case SDLK_UP:
        return Key::ArrowUp;
    case SDLK_DOWN:
        return Key::ArrowDown;
    default:
        return std::nullopt;
    }
}

// Held keys repeat as further downs; the game sees a key go down once.
void SendKey(World& world, const SDL_KeyboardEvent& event)
{
    std::optional<Key> key = KeyOf(event.keysym.sym);
    KeyboardInput* keys = world.Service<KeyboardInput>();
    if (!key || keys == nullptr || event.repeat != 0)
        return;
    keys->Push({event.type == SDL_KEYDOWN ? KeyAction::Down : KeyAction::Up, *key});
}

std::optional<PadButton> PadButtonOf(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DpadRight;
    default:
        return std::nullopt;
    }
}

void SendPadButton(World& world, const SDL_ControllerButtonEvent& event)
{
    std::optional<PadButton> button = PadButtonOf(event.button);
    GamepadInput* pads = world.Service<GamepadInput>();
    if (!button || pads == nullptr)
        return;
    pads->Push({event.type == SDL_CONTROLLERBUTTONDOWN ? PadAction::Down : PadAction::Up, *button,
                static_cast<int>(event.which)});
}

}  // namespace

SdlEventRouter::~SdlEventRouter()
{
    CloseControllers();
}

void SdlEventRouter::CloseControllers()
{
    for (SDL_GameController* controller : controllers)
        SDL_GameControllerClose(controller);
    controllers.clear();
}

void SdlEventRouter::OpenController(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex))
        return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* open : controllers)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open)) == id)
            return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warning("game controller {} cannot be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    controllers.push_back(controller);
    Log::Info("game controller connected: {}", SDL_GameControllerName(controller) != nullptr
                                                   ? SDL_GameControllerName(controller)
                                                   : "unnamed");
    if (GamepadInput* pads = world->Service<GamepadInput>())
        pads->SetConnectedPads(OpenControllers());
}

void SdlEventRouter::CloseController(std::int32_t instanceId)
{
    for (auto it = controllers.begin(); it != controllers.end(); ++it)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == instanceId) {
            SDL_GameControllerClose(*it);
            controllers.erase(it);
            break;
        }
    GamepadInput* pads = world->Service<GamepadInput>();
    if (pads == nullptr)
        return;
    pads->SetConnectedPads(OpenControllers());
    // A controller pulled out with a button held does not hold it for ever.
    for (PadButton button : {PadButton::A, PadButton::B, PadButton::Start, PadButton::DpadUp,
                             PadButton::DpadDown, PadButton::DpadLeft, PadButton::DpadRight})
        pads->Release(button, instanceId);
}

void SdlEventRouter::ReportActivity()
{
    if (AppActivity* activity = world->Service<AppActivity>())
        activity->SetActive(Active());
}

int SdlEventRouter::PointerOf(std::int64_t sdlId) const
{
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingers[i].down && fingers[i].sdlId == sdlId)
            return i + 1;
    return -1;
}

int SdlEventRouter::TrackFinger(std::int64_t sdlId)
{
    for (int i = 0; i < kMaxFingers; ++i)
        if (!fingers[i].down) {
            fingers[i] = {sdlId, true};
            return i + 1;
        }
    return -1;
}

void SdlEventRouter::ReleaseAll()
{
    if (mouseDown) {
        mouseDown = false;
        Send(*world, PointerAction::Release, kMousePointerId, mousePosition);
    }
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingers[i].down) {
            fingers[i].down = false;
            Send(*world, PointerAction::Release, i + 1, fingerPositions[i]);
        }
}

WindowAction SdlEventRouter::Route(const SDL_Event& event, glm::vec2 windowSize)
{
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        world->RequestQuit();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            world->RequestQuit();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            ReleaseAll();
            focused = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            ReleaseAll();
            shown = false;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            shown = true;
            break;
        default:
            break;
        }
        ReportActivity();
        break;
    // A phone sends the app away and brings it back.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        ReleaseAll();
        foreground = false;
        ReportActivity();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        foreground = true;
        ReportActivity();
        break;
    case SDL_KEYUP:
    case SDL_KEYDOWN:
        SendKey(*world, event.key);
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F11)
            return WindowAction::ToggleFullscreen;
        break;
    case SDL_CONTROLLERDEVICEADDED:
        OpenController(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        SendPadButton(*world, event.cbutton);
        break;
    // SDL also reports each finger as a mouse; those copies are dropped so that one touch
    // fires once.
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            break;
        mouseDown = true;
        mousePosition = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
        Send(*world, PointerAction::Press, kMousePointerId, mousePosition);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            !mouseDown)
            break;
        mouseDown = false;
        mousePosition = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
        Send(*world, PointerAction::Release, kMousePointerId, mousePosition);
        break;
    // Moves with the button up are forwarded too: buttons show their highlight under the
    // mouse.
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            break;
        mousePosition = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
        Send(*world, PointerAction::Move, kMousePointerId, mousePosition);
        break;
    // And the mouse may be reported as a finger; those copies are dropped too.
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
            break;
        glm::vec2 position = glm::vec2(event.tfinger.x, event.tfinger.y) * windowSize;
        int pointer = event.type == SDL_FINGERDOWN && PointerOf(event.tfinger.fingerId) < 0
                          ? TrackFinger(event.tfinger.fingerId)
                          : PointerOf(event.tfinger.fingerId);
        if (pointer < 0)
            break;
        fingerPositions[pointer - 1] = position;
        if (event.type == SDL_FINGERDOWN) {
            Send(*world, PointerAction::Press, pointer, position);
        } else if (event.type == SDL_FINGERMOTION) {
            Send(*world, PointerAction::Move, pointer, position);
        } else {
            fingers[pointer - 1].down = false;
            Send(*world, PointerAction::Release, pointer, position);
        }
        break;
    }
    default:
        break;
    }
    return WindowAction::None;
}

}  // namespace spinshot
