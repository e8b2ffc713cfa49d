#include "engine/device/RecordingDevice.h"

#include "engine/core/World.h"

namespace spinshot {

RecordingDevice::RecordingDevice(World& world, std::string language)
    : world(&world), language(std::move(language))
{
    world.SetService<Device>(this);
}

RecordingDevice::~RecordingDevice()
{
    if (world->Service<Device>() == this)
        world->SetService<Device>(nullptr);
}

bool RecordingDevice::OpenUrl(std::string_view url)
{
    openedUrls.emplace_back(url);
    return true;
}

void RecordingDevice::Quit()
{
    quitAsked = true;
    world->RequestQuit();
}

}  // namespace spinshot
