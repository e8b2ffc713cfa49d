// The game's window and its OpenGL 3.3 core context, opened through SDL2. The windowed start-up
// opens one before the world exists; SdlPlatform presents frames into it.
#pragma once

#include "engine/core/Result.h"
#include "engine/render/Renderer.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace spinshot {

class SdlDisplay;

struct WindowSettings
{
    std::string title = "Spinshot";
    glm::ivec2 size{540, 960};  // window coordinates; a high-DPI drawable has more pixels
    bool vsync = true;          // falls back to an unpaced swap when the driver refuses
    // 0 for none; falls back to none when refused. None by default: a multisampled window
    // costs about 150 ms of start-up and 15 MiB on software GL, and the renderer smooths
    // edges with FXAA when the window has no samples.
    int msaaSamples = 0;
    // Shown in the title bar and the task bar; empty for the system's default.
    RgbaImage icon;
};

class SdlWindow
{
public:
    // Starts SDL video, opens a resizable, high-DPI aware window and makes its context current.
    // Fails with one line for the player when there is no display or no OpenGL 3.3 core.
    [[nodiscard]] static Result<std::unique_ptr<SdlWindow>> Open(const WindowSettings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // In window coordinates, the space of mouse and touch positions.
    glm::ivec2 Size() const;
    // In pixels of the GL drawable: larger than Size on a high-DPI screen.
    glm::ivec2 DrawableSize() const;
    bool VsyncOn() const { return vsyncOn; }
    int MsaaSamples() const { return msaaSamples; }
    bool Fullscreen() const;
    // Between a window and desktop-sized fullscreen.
    void ToggleFullscreen();
    // Shows the frame drawn into the back buffer; with vsync, waits for the display.
    void Present();

private:
    SdlWindow() = default;

    std::unique_ptr<SdlDisplay> display;  // outlives the window made on it
    SDL_Window* window = nullptr;
    void* context = nullptr;  // SDL_GLContext
    bool vsyncOn = false;
    int msaaSamples = 0;
    // Shown in the title bar and the task bar; empty for the system's default.
    RgbaImage icon;
};

}  // namespace spinshot
