#include "engine/device/Device.h"

#include "engine/core/World.h"

namespace spinshot {

Device* Device::Current()
{
    return World::Exists() ? World::Current().Service<Device>() : nullptr;
}

Language Device::CurrentLanguage()
{
    const Device* device = Current();
    return device != nullptr ? LanguageFromCode(device->SystemLanguage()) : Language::Unknown;
}

}  // namespace spinshot
