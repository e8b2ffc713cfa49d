#include "game/scenes/Utilities.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/SoundNames.h"
#include "game/ui/AudioBackground.h"
#include "game/ui/DontSleepMode.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/ScreenShot.h"

namespace spinshot {

void Utilities::Build(World& world)
{
    const UtilitiesSettings* run = world.Service<UtilitiesSettings>();
    UtilitiesSettings settings = run != nullptr ? *run : UtilitiesSettings{};

    ScreenShot& shots = world.CreateObject("ScreenShot").AddComponent<ScreenShot>();
    if (!settings.dataDirectory.empty())
        shots.folder = settings.dataDirectory / kScreenshotFolder;
    world.CreateObject("DontSleepMode").AddComponent<DontSleepMode>();
    world.CreateObject("AudioBackground").AddComponent<AudioBackground>().music =
        SoundNames::kMusic;
    if (settings.showFps)
        world.CreateObject("FPSDisplay").AddComponent<FPSDisplay>();
}

}  // namespace spinshot
