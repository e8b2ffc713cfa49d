#include "engine/device/Device.h"

#include "engine/core/World.h"

namespace spinshot {

Device* Device::Current()
{
    return World::Exists() ? World::Current().Service<Device>() : nullptr;
}

}  // namespace spinshot
