// Turns SDL events into what the game sees: mouse and finger presses for the pointer queue,
// keys for the keyboard queue, game controllers' buttons for the gamepad queue, the window's
// focus, minimising and the app's trips to the background for AppActivity, quit requests for
// the world, and window actions for SdlPlatform, which routes each event it polls through here.
#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace spinshot {

class World;

enum class WindowAction
{
    None,
    ToggleFullscreen
};

class SdlEventRouter
{
public:
    static constexpr int kMousePointerId = 0;
    static constexpr int kMaxFingers = 10;  // further fingers are ignored until one lifts

    // Pointer events go to the world's PointerInput service, keys to its KeyboardInput,
    // controllers' buttons to its GamepadInput and the window's state to its AppActivity, each
    // when there is one.
    explicit SdlEventRouter(World& world) : world(&world) {}
    ~SdlEventRouter();
    SdlEventRouter(const SdlEventRouter&) = delete;
    SdlEventRouter& operator=(const SdlEventRouter&) = delete;

    // windowSize is in window coordinates, the space of pointer positions: SDL gives finger
    // positions as fractions of the window.
    WindowAction Route(const SDL_Event& event, glm::vec2 windowSize);

    // Controllers plugged in (SDL announces those present at the start as plugged in too):
    // each one is opened as it comes and closed as it goes. Needs SDL's game controller
    // subsystem; the owner closes them before it stops that subsystem.
    int OpenControllers() const { return static_cast<int>(controllers.size()); }
    void CloseControllers();
    // The window is focused and shown, and the app is in the foreground.
    bool Active() const { return focused && shown && foreground; }
    // The window can be seen: shown, not minimised, and the app in the foreground.
    bool Shown() const { return shown && foreground; }

private:
    struct Finger
    {
        std::int64_t sdlId = 0;
        bool down = false;
    };

    // The pointer id of a touching finger (1 and up), or -1 for a finger not being tracked.
    int PointerOf(std::int64_t sdlId) const;
    int TrackFinger(std::int64_t sdlId);
    // A press that loses the window is released where it was last seen, so a held fire does
    // not go on without the player.
    void ReleaseAll();
    void OpenController(int deviceIndex);
    void CloseController(std::int32_t instanceId);
    void ReportActivity();

    World* world;
    std::vector<_SDL_GameController*> controllers;
    bool focused = true;
    bool shown = true;
    bool foreground = true;
    bool mouseDown = false;
    glm::vec2 mousePosition{0.0f};
    std::array<Finger, kMaxFingers> fingers{};
    std::array<glm::vec2, kMaxFingers> fingerPositions{};
};

}  // namespace spinshot
