#include "engine/device/ScreenCapture.h"

#include "engine/core/World.h"

namespace spinshot {

ScreenCapture* ScreenCapture::Current()
{
    return World::Exists() ? World::Current().Service<ScreenCapture>() : nullptr;
}

}  // namespace spinshot
