// The window side of a run without --headless: the SDL window with its GL context, the
// platform hooks that feed the pointer queue and present frames, the UI's font, the GL renderer,
// the SDL device service, the screen capture service, frame pacing and the closing screenshot.
// GameRunner opens it right after the world, before the input.
#pragma once

#include "app/CommandLine.h"
#include "engine/core/Result.h"
#include "engine/platform/FontLocator.h"
#include "engine/ui/FontFace.h"

#include <glm/vec2.hpp>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>

namespace spinshot {

class FontRasterizer;
class Renderer;
class SdlDevice;
class SdlPlatform;
class SdlWindow;
class WindowScreenCapture;
class World;

class WindowedRun
{
public:
    static constexpr int kScreenshotScale = 2;

    // Opens the window the command line asks for and hooks it into the world's frame loop;
    // the world's PointerInput and KeyboardInput must not exist yet (see SdlPlatform). The
    // UI's fonts are the best installed matches of the queries, by face; a face whose font is
    // missing is logged and drawn in the text font. The error is the one line a player sees
    // when there is no display.
    using FontQueries = std::array<FontQuery, kFontFaceCount>;
    [[nodiscard]] static Result<std::unique_ptr<WindowedRun>>
    Open(const CommandLine& commandLine, World& world, const FontQueries& fonts);
    ~WindowedRun();
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    // The window in window coordinates: the pointer queue's screen size.
    glm::vec2 ScreenSize() const;
    // After each frame: vsync has already paced it, or this sleeps to Time::TargetFrameRate;
    // while the window is minimised or hidden it sleeps a twentieth of a second.
    void PaceFrame();
    // Renders the current frame offscreen at `scale` times the drawable size and writes it as
    // PNG.
    [[nodiscard]] Result<bool> WriteScreenshot(const std::filesystem::path& file,
                                               int scale = kScreenshotScale);

private:
    explicit WindowedRun(World& world);

    World* world;
    // Declared in the order of their making, so the context and the font outlive the renderer.
    std::unique_ptr<SdlWindow> window;
    // By face; null where none was found (no text font: the UI has no text).
    std::array<std::unique_ptr<FontRasterizer>, kFontFaceCount> fonts;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<SdlDevice> device;
    std::unique_ptr<WindowScreenCapture> capture;
    std::string rendererError;
    std::chrono::steady_clock::time_point nextFrame;
};

}  // namespace spinshot
