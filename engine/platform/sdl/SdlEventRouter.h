// Turns SDL events into what the game sees: mouse and finger presses for the pointer queue,
// keys for the keyboard queue, quit requests for the world, and window actions for
// SdlPlatform, which routes each event it polls through here.
#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>

union SDL_Event;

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

    // Pointer events go to the world's PointerInput service and keys to its KeyboardInput
    // when there is one.
    explicit SdlEventRouter(World& world) : world(&world) {}

    // windowSize is in window coordinates, the space of pointer positions: SDL gives finger
    // positions as fractions of the window.
    WindowAction Route(const SDL_Event& event, glm::vec2 windowSize);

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

    World* world;
    bool mouseDown = false;
    glm::vec2 mousePosition{0.0f};
    std::array<Finger, kMaxFingers> fingers{};
    std::array<glm::vec2, kMaxFingers> fingerPositions{};
};

}  // namespace spinshot
