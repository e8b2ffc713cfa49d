// A connection to the display, held open while windows are made on it. The windowed start-up
// connects before it touches the data folder, so that a player without a display is told so and
// nothing is left behind; SdlWindow holds one of its own for as long as it lives.
#pragma once

#include "engine/core/Result.h"

#include <memory>

namespace spinshot {

class SdlDisplay
{
public:
    // Starts SDL video on a driver that shows windows. Fails with one line for the player when no
    // display answers.
    [[nodiscard]] static Result<std::unique_ptr<SdlDisplay>> Connect();
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

private:
    SdlDisplay() = default;
};

}  // namespace spinshot
