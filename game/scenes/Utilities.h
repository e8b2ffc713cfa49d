// The small utilities a scene carries: the screenshot key, the screen kept awake, the music
// keeper and, when the run asks for it, the frame-rate display. Scene builders call Build;
// start-up sets the run's UtilitiesSettings as a world service, and without one a scene gets
// no screenshot folder and no frame-rate display.
#pragma once

#include <filesystem>

namespace spinshot {

class World;

// What the start-up knows of the run that the utilities need.
struct UtilitiesSettings
{
    // The folder of the store; screenshots go into its kScreenshotFolder. Empty when the run
    // keeps nothing on disk, and then no screenshot is saved.
    std::filesystem::path dataDirectory;
    bool showFps = false;  // --fps
};

class Utilities
{
public:
    static constexpr const char* kScreenshotFolder = "screenshots";

    // Adds the objects "ScreenShot", "DontSleepMode", "AudioBackground" (playing the game's
    // music) and, with showFps, "FPSDisplay" to the scene being built.
    static void Build(World& world);
};

}  // namespace spinshot
