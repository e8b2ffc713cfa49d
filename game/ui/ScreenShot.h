// Saves a screenshot each time the space key goes down: "screenshot" + a counter + ".png" at
// twice the screen's resolution, into the folder the scene builder gives (the screenshots
// folder of the data directory). Nothing else calls it.
#pragma once

#include "engine/core/Component.h"

#include <filesystem>
#include <string>

namespace spinshot {

class ScreenShot final : public Component
{
public:
    static constexpr int kScale = 2;  // captures at twice the screen's resolution

    // Where the files go; empty when the run has no data folder, and nothing is saved.
    std::filesystem::path folder;

    // The name of the file with the counter's number.
    static std::string FileName(int counter);

    void Update() override;

    // The number the next file name starts looking from.
    int ShotCounter() const { return shotCounter; }

private:
    void TakeShot();

    // Not stored: every launch starts at 0, and numbers whose file exists are passed over so
    // that an earlier launch's screenshots stay.
    int shotCounter = 0;
    bool warnedNoFolder = false;
    bool warnedNoCapture = false;
};

}  // namespace spinshot
