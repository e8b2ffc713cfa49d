#include "engine/device/RecordingScreenCapture.h"

#include "engine/core/World.h"

namespace spinshot {

RecordingScreenCapture::RecordingScreenCapture(World& world) : world(&world)
{
    world.SetService<ScreenCapture>(this);
}

RecordingScreenCapture::~RecordingScreenCapture()
{
    if (world->Service<ScreenCapture>() == this)
        world->SetService<ScreenCapture>(nullptr);
}

Result<bool> RecordingScreenCapture::Capture(const std::filesystem::path& file, int scale)
{
    requests.push_back({file, scale});
    return false;
}

}  // namespace spinshot
