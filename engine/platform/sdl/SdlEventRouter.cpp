#include "engine/platform/sdl/SdlEventRouter.h"

#include "engine/core/World.h"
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
    case SDLK_ESCAPE:
        return Key::Escape;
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

}  // namespace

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
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            world->RequestQuit();
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            ReleaseAll();
        break;
    case SDL_KEYUP:
        SendKey(*world, event.key);
        break;
    case SDL_KEYDOWN:
        SendKey(*world, event.key);
        if (event.key.repeat != 0)
            break;
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
            world->RequestQuit();
        else if (event.key.keysym.sym == SDLK_F11)
            return WindowAction::ToggleFullscreen;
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
