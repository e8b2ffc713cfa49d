#include "game/ui/DontSleepMode.h"

#include "engine/device/Device.h"

namespace spinshot {

void DontSleepMode::Start()
{
    if (Device* device = Device::Current())
        device->SetScreenSaverEnabled(false);
}

}  // namespace spinshot
