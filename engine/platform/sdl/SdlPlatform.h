// Plugs the SDL window into the frame loop: at the start of each frame it polls the window's
// events into the pointer, key and gamepad queues, the app's activity, quit requests and
// window actions, and in the render phase it has the renderer draw into the window and
// presents the frame, unless the window is minimised or hidden. It starts SDL's game
// controller support for the run. The windowed start-up makes one right after the world.
#pragma once

#include "engine/platform/sdl/SdlEventRouter.h"

#include <glm/vec2.hpp>

namespace spinshot {

class Renderer;
class SdlWindow;
class World;

class SdlPlatform
{
public:
    // Make it before the world's PointerInput, KeyboardInput and GamepadInput: frame hooks run in
    // the order they were added, and this poll must come before the queues take their frame events,
    // so that a press reaches the frame it was polled in. Keeps the pointer queue's screen size
    // equal to the window size in window coordinates.
    SdlPlatform(World& world, SdlWindow& window);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Draws every frame from now on; with none, frames are presented without drawing.
    void SetRenderer(Renderer* renderer) { this->renderer = renderer; }
    long long FramesPresented() const { return framesPresented; }
    // From now on the window's mouse and touch events are dropped, for runs that must repeat
    // exactly: the window opening under the pointer would otherwise move the game's pointer at
    // whichever frame the system tells it.
    void DropPointerEvents();
    // False while the window is minimised or hidden, or the app is in the background: nothing
    // is drawn then, and the run's pacing should sleep instead of spinning.
    bool WindowShown() const { return router.Shown(); }

private:
    void PollEvents();
    void Present();

    World* world;
    SdlWindow* window;
    Renderer* renderer = nullptr;
    SdlEventRouter router;
    long long framesPresented = 0;
    bool controllersStarted = false;
};

}  // namespace spinshot
