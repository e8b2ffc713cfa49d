// Saving what the screen shows as a picture file. The windowed start-up provides one that
// renders the frame offscreen and writes PNG; headless runs and tests use
// RecordingScreenCapture, which has no screen and remembers what it was asked. Game code
// reaches the current world's one through ScreenCapture::Current.
#pragma once

#include "engine/core/Result.h"

#include <filesystem>

namespace spinshot {

class ScreenCapture
{
public:
    virtual ~ScreenCapture() = default;

    // Renders the current frame at `scale` times the screen's pixel size and writes it to
    // `file` as PNG, making its folder if need be. True when the file was written, false when
    // the run has no screen to capture (nothing is written); a failure names the file.
    [[nodiscard]] virtual Result<bool> Capture(const std::filesystem::path& file, int scale) = 0;

    // The current world's screen capture, or null when there is no world or it has none.
    static ScreenCapture* Current();
};

}  // namespace spinshot
