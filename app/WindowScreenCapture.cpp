#include "app/WindowScreenCapture.h"

#include "app/WindowedRun.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <system_error>

namespace spinshot {

WindowScreenCapture::WindowScreenCapture(World& world, WindowedRun& window)
    : world(&world), window(&window)
{
    world.SetService<ScreenCapture>(this);
}

WindowScreenCapture::~WindowScreenCapture()
{
    if (world->Service<ScreenCapture>() == this)
        world->SetService<ScreenCapture>(nullptr);
}

Result<bool> WindowScreenCapture::Capture(const std::filesystem::path& file, int scale)
{
    std::error_code error;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return Result<bool>::Failure(fmt::format("cannot write {}: cannot make its folder: {}",
                                                 file.string(), error.message()));
    Result<bool> written = window->WriteScreenshot(file, scale);
    if (!written.Ok())
        return written;
    return true;
}

}  // namespace spinshot
