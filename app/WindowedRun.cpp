#include "app/WindowedRun.h"

#include "app/WindowIcon.h"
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

// Frames of a minimised or hidden window: often enough to notice its return at once.
constexpr std::chrono::milliseconds kHiddenFrame{50};

// A face's font, or null with the reason logged: without a text font the game stays playable
// with no text, without another face's font that face is drawn in the text font.
std::unique_ptr<FontRasterizer> OpenFont(const FontQuery& query, FontFace face)
{
    const char* without =
        face == FontFace::Text ? "the UI shows no text" : "it is drawn in the text font";
    Result<FoundFont> found = FontLocator::Find(query);
    if (!found.Ok()) {
        Log::Error("{}; {}", found.Error(), without);
        return nullptr;
    }
    if (found.Value().family != query.family)
        Log::Warning("font family '{}' is not installed{}; using '{}'", query.family,
                     query.package.empty() ? "" : fmt::format(" (install {})", query.package),
                     found.Value().family);
    Result<std::unique_ptr<TtfFontRasterizer>> opened = TtfFontRasterizer::Open(found.Value().file);
    if (!opened.Ok()) {
        Log::Error("{}; {}", opened.Error(), without);
        return nullptr;
    }
    return std::move(opened.Value());
}

}  // namespace

Result<std::unique_ptr<WindowedRun>> WindowedRun::Open(const CommandLine& commandLine, World& world,
                                                       const FontQueries& fonts)
{
    using OpenResult = Result<std::unique_ptr<WindowedRun>>;
    WindowSettings settings;
    settings.size = {commandLine.windowWidth, commandLine.windowHeight};
    if (Result<RgbaImage> icon = WindowIcon::Image(); icon.Ok())
        settings.icon = std::move(icon.Value());
    else
        Log::Error("{}; the window shows the system's icon", icon.Error());
    // A fixed-step run goes as fast as it can: nothing waits for the display.
    settings.vsync = !commandLine.fixedStep;
    Result<std::unique_ptr<SdlWindow>> window = SdlWindow::Open(settings);
    if (!window.Ok())
        return OpenResult::Failure(window.Error());

    std::unique_ptr<WindowedRun> run(new WindowedRun(world));
    run->window = std::move(window.Value());
    FontSet faces;
    for (std::size_t face = 0; face < kFontFaceCount; ++face) {
        run->fonts[face] = OpenFont(fonts[face], static_cast<FontFace>(face));
        faces.faces[face] = run->fonts[face].get();
    }
    Result<std::unique_ptr<GlRenderer>> renderer = GlRenderer::Create(faces);
    if (renderer.Ok()) {
        run->renderer = std::move(renderer.Value());
    } else {
        // The window still shows and takes input, so the game stays playable blind.
        run->rendererError = renderer.Error();
        Log::Error("{}; the window shows nothing", run->rendererError);
    }
    run->platform = std::make_unique<SdlPlatform>(world, *run->window);
    run->platform->SetRenderer(run->renderer.get());
    if (commandLine.fixedStep)
        run->platform->DropPointerEvents();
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
