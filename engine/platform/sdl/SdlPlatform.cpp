#include "engine/platform/sdl/SdlPlatform.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/GamepadInput.h"
#include "engine/input/KeyboardInput.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cassert>
#include <chrono>

namespace spinshot {

namespace {

// Taken while the program's statics are made, just before main: the start the first frame's
// time is counted from.
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();

}  // namespace

SdlPlatform::SdlPlatform(World& world, SdlWindow& window)
    : world(&world), window(&window), router(world)
{
    assert(world.Service<PointerInput>() == nullptr &&
           "SdlPlatform: make it before the PointerInput, or each press waits a frame");
    assert(world.Service<KeyboardInput>() == nullptr &&
           "SdlPlatform: make it before the KeyboardInput, or each key waits a frame");
    assert(world.Service<GamepadInput>() == nullptr &&
           "SdlPlatform: make it before the GamepadInput, or each button waits a frame");
    world.SetService<SdlPlatform>(this);
    // Controllers plugged in now or later are announced as events once this runs. A machine
    // without joystick support still plays with the keys and the mouse.
    controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersStarted)
        Log::Warning("game controllers are not available: {}", SDL_GetError());
    // The hooks cannot be removed; they do nothing once this platform is gone.
    world.AddFrameHook(FramePhase::PollEvents, [this] {
        if (this->world->Service<SdlPlatform>() == this)
            PollEvents();
    });
    world.AddFrameHook(FramePhase::Render, [this] {
        if (this->world->Service<SdlPlatform>() == this)
            Present();
    });
}

SdlPlatform::~SdlPlatform()
{
    router.CloseControllers();
    if (controllersStarted)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (world->Service<SdlPlatform>() == this)
        world->SetService<SdlPlatform>(nullptr);
}

void SdlPlatform::DropPointerEvents()
{
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL,
                        SDL_FINGERDOWN, SDL_FINGERUP, SDL_FINGERMOTION})
        SDL_EventState(type, SDL_IGNORE);
}

void SdlPlatform::PollEvents()
{
    glm::vec2 windowSize = window->Size();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            windowSize = window->Size();
        if (router.Route(event, windowSize) == WindowAction::ToggleFullscreen)
            window->ToggleFullscreen();
    }
    if (PointerInput* pointers = world->Service<PointerInput>())
        pointers->SetScreenSize(window->Size());
}

void SdlPlatform::Present()
{
    if (!router.Shown())
        return;
    if (renderer != nullptr)
        renderer->RenderFrame(*world, window->DrawableSize());
    window->Present();
    if (framesPresented++ == 0)
        Log::Info("first frame presented {:.1f} ms after start",
                  std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                            programStart)
                      .count());
}

}  // namespace spinshot
