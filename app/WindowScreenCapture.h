// The screen capture of windowed runs: the window's current frame rendered offscreen at a
// multiple of the drawable size and written as PNG. WindowedRun makes one when it opens and
// registers it as the world's screen capture.
#pragma once

#include "engine/device/ScreenCapture.h"

namespace spinshot {

class WindowedRun;
class World;

class WindowScreenCapture final : public ScreenCapture
{
public:
    WindowScreenCapture(World& world, WindowedRun& window);
    ~WindowScreenCapture() override;
    WindowScreenCapture(const WindowScreenCapture&) = delete;
    WindowScreenCapture& operator=(const WindowScreenCapture&) = delete;

    [[nodiscard]] Result<bool> Capture(const std::filesystem::path& file, int scale) override;

private:
    World* world;
    WindowedRun* window;
};

}  // namespace spinshot
