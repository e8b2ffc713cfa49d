#include "engine/platform/sdl/SdlWindow.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlDisplay.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace spinshot {

namespace {

void RequestContext(int msaaSamples)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Depth for a frame drawn straight into the window (multisampled, or when the renderer's
    // own target is refused); nothing draws with a stencil.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaaSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaaSamples);
}

// A copy of the image as an SDL surface, or null with SDL's error set.
SDL_Surface* SurfaceOf(const RgbaImage& image)
{
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        return nullptr;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int row = 0; row < image.height; ++row)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch,
                    image.pixels.data() + row * rowBytes, rowBytes);
    return surface;
}

}  // namespace

Result<std::unique_ptr<SdlWindow>> SdlWindow::Open(const WindowSettings& settings)
{
    using OpenResult = Result<std::unique_ptr<SdlWindow>>;
    assert(settings.size.x > 0 && settings.size.y > 0 &&
           "SdlWindow::Open: the size must be positive");
    assert(settings.icon.pixels.size() ==
               static_cast<std::size_t>(settings.icon.width) * settings.icon.height * 4 &&
           "SdlWindow::Open: the icon's pixels must be width x height RGBA8");
    Result<std::unique_ptr<SdlDisplay>> display = SdlDisplay::Connect();
    if (!display.Ok())
        return OpenResult::Failure(display.Error());

    std::unique_ptr<SdlWindow> opened(new SdlWindow());
    opened->display = std::move(display.Value());
    std::string lastError;
    // The pixel format is fixed when the window is made, so a refused multisampled format
    // needs a new window, not only a new context.
    for (int samples : {settings.msaaSamples, 0}) {
        RequestContext(samples);
        SDL_Window* window = SDL_CreateWindow(
            settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.size.x,
            settings.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window == nullptr) {
            lastError = SDL_GetError();
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            lastError = SDL_GetError();
            SDL_DestroyWindow(window);
            continue;
        }
        opened->window = window;
        opened->context = context;
        break;
    }
    if (opened->window == nullptr)
        return OpenResult::Failure(fmt::format(
            "cannot open a window with OpenGL 3.3 core ({}); run with --headless to play "
            "without one",
            lastError));
    if (!settings.icon.pixels.empty()) {
        SDL_Surface* icon = SurfaceOf(settings.icon);
        if (icon != nullptr) {
            SDL_SetWindowIcon(opened->window, icon);
            SDL_FreeSurface(icon);
        } else {
            Log::Warning("the window has no icon: {}", SDL_GetError());
        }
    }
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &opened->msaaSamples) != 0)
        opened->msaaSamples = 0;
    if (settings.vsync) {
        opened->vsyncOn = SDL_GL_SetSwapInterval(1) == 0;
        if (!opened->vsyncOn)
            Log::Info("vsync refused ({}); frames are paced by sleeping", SDL_GetError());
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    glm::ivec2 size = opened->Size();
    glm::ivec2 drawable = opened->DrawableSize();
    Log::Info("window {}x{} (drawable {}x{}), {}x MSAA, vsync {}", size.x, size.y, drawable.x,
              drawable.y, opened->msaaSamples, opened->vsyncOn ? "on" : "off");
    return opened;
}

SdlWindow::~SdlWindow()
{
    if (context != nullptr)
        SDL_GL_DeleteContext(context);
    if (window != nullptr)
        SDL_DestroyWindow(window);
}

glm::ivec2 SdlWindow::Size() const
{
    glm::ivec2 size{0};
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::DrawableSize() const
{
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

bool SdlWindow::Fullscreen() const
{
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::ToggleFullscreen()
{
    if (SDL_SetWindowFullscreen(window, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning("fullscreen switch refused: {}", SDL_GetError());
}

void SdlWindow::Present()
{
    SDL_GL_SwapWindow(window);
}

}  // namespace spinshot
