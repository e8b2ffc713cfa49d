#include "engine/platform/sdl/SdlDisplay.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace spinshot {

namespace {

// SDL falls back to drivers that show nothing (offscreen, dummy) when no display answers. A
// player without a display is told so instead, so unless SDL_VIDEODRIVER names a driver only
// those that show a window are tried. Wayland is tried only when a compositor is named: its
// client library prints to stderr when it finds none. False when the hint was set already.
bool ChooseVideoDrivers()
{
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr)
        return false;
    bool compositorNamed =
        std::getenv("WAYLAND_DISPLAY") != nullptr || std::getenv("WAYLAND_SOCKET") != nullptr;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        std::string_view name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev" ||
            (name == "wayland" && !compositorNamed))
            continue;
        if (!drivers.empty())
            drivers += ',';
        drivers += name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.empty() ? "none" : drivers.c_str());
    return true;
}

}  // namespace

Result<std::unique_ptr<SdlDisplay>> SdlDisplay::Connect()
{
    bool chosen = ChooseVideoDrivers();
    // SDL counts the starts of a subsystem: each connection's end quits only its own.
    int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // The choice is this connection's: others in the process (tests) make their own.
    if (chosen)
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0)
        return Result<std::unique_ptr<SdlDisplay>>::Failure(
            fmt::format("the game needs a display to open its window, and none answered ({}); "
                        "run with --headless to play without one",
                        SDL_GetError()));
    return std::unique_ptr<SdlDisplay>(new SdlDisplay());
}

SdlDisplay::~SdlDisplay()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace spinshot
