#include "app/WindowedRun.h"

#include "app/WindowScreenCapture.h"
#include "engine/core/Log.h"
#include "engine/platform/FontLocator.h"
#include "engine/platform/PngFile.h"
#include "engine/platform/sdl/SdlDevice.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/sdl/TtfFontRasterizer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/time/Time.h"

#include <fmt/format.h>

#include <thread>

namespace spinshot {

namespace {

// The UI's font: DejaVu Sans covers the game's Russian and English texts.
constexpr const char* kFontFamily = "DejaVu Sans";
constexpr const char* kFontLanguage = "ru";
// Frames of a minimised or hidden window: often enough to notice its return at once.
constexpr std::chrono::milliseconds kHiddenFrame{50};

// The UI's font, or null with the reason logged: the game stays playable without text.
std::unique_ptr<FontRasterizer> OpenFont()
{
    Result<std::filesystem::path> file = FontLocator::Find(kFontFamily, kFontLanguage);
    if (!file.Ok()) {
        Log::Error("{}; the UI shows no text", file.Error());
        return nullptr;
    }
    Result<std::unique_ptr<TtfFontRasterizer>> opened = TtfFontRasterizer::Open(file.Value());
    if (!opened.Ok()) {
        Log::Error("{}; the UI shows no text", opened.Error());
        return nullptr;
    }
    return std::move(opened.Value());
}

}  // namespace

Result<std::unique_ptr<WindowedRun>> WindowedRun::Open(const CommandLine& commandLine, World& world)
{
    using OpenResult = Result<std::unique_ptr<WindowedRun>>;
    WindowSettings settings;
    settings.size = {commandLine.windowWidth, commandLine.windowHeight};
    Result<std::unique_ptr<SdlWindow>> window = SdlWindow::Open(settings);
    if (!window.Ok())
        return OpenResult::Failure(window.Error());

    std::unique_ptr<WindowedRun> run(new WindowedRun(world));
    run->window = std::move(window.Value());
    run->font = OpenFont();
    Result<std::unique_ptr<GlRenderer>> renderer = GlRenderer::Create(run->font.get());
    if (renderer.Ok()) {
        run->renderer = std::move(renderer.Value());
    } else {
        // The window still shows and takes input, so the game stays playable blind.
        run->rendererError = renderer.Error();
        Log::Error("{}; the window shows nothing", run->rendererError);
    }
    run->platform = std::make_unique<SdlPlatform>(world, *run->window);
    run->platform->SetRenderer(run->renderer.get());
    run->device = std::make_unique<SdlDevice>(world, commandLine.language);
    run->capture = std::make_unique<WindowScreenCapture>(world, *run);
    run->nextFrame = std::chrono::steady_clock::now();
    return run;
}

WindowedRun::WindowedRun(World& world) : world(&world) {}

WindowedRun::~WindowedRun() = default;

glm::vec2 WindowedRun::ScreenSize() const
{
    return window->Size();
}

void WindowedRun::PaceFrame()
{
    // Nothing is drawn while the window cannot be seen, and a swap no longer waits for the
    // display: the loop idles instead of spinning a core.
    if (!platform->WindowShown()) {
        std::this_thread::sleep_for(kHiddenFrame);
        nextFrame = std::chrono::steady_clock::now();
        return;
    }
    int rate = Time::TargetFrameRate();
    if (window->VsyncOn() || rate <= 0)
        return;
    auto frame = std::chrono::nanoseconds(1'000'000'000 / rate);
    auto now = std::chrono::steady_clock::now();
    nextFrame += frame;
    // After a stall the loop goes on at its pace instead of racing to catch up.
    if (nextFrame < now - frame)
        nextFrame = now;
    std::this_thread::sleep_until(nextFrame);
}

Result<bool> WindowedRun::WriteScreenshot(const std::filesystem::path& file, int scale)
{
    if (renderer == nullptr)
        return Result<bool>::Failure(
            fmt::format("cannot write {}: nothing is drawn ({})", file.string(), rendererError));
    Result<RgbaImage> image = renderer->Capture(*world, window->DrawableSize(), scale);
    if (!image.Ok())
        return Result<bool>::Failure(
            fmt::format("cannot write {}: {}", file.string(), image.Error()));
    return PngFile::Write(image.Value(), file);
}

}  // namespace spinshot
