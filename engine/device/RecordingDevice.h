// The device of headless runs and tests: it opens nothing and remembers what it was asked, and
// its quit request stops the world's frame loop like the window's does.
#pragma once

#include "engine/device/Device.h"

#include <string>
#include <vector>

namespace spinshot {

class World;

class RecordingDevice final : public Device
{
public:
    // Registers itself as the world's device until destroyed.
    explicit RecordingDevice(World& world, std::string language = "en");
    ~RecordingDevice() override;
    RecordingDevice(const RecordingDevice&) = delete;
    RecordingDevice& operator=(const RecordingDevice&) = delete;

    bool OpenUrl(std::string_view url) override;
    void Quit() override;
    std::string SystemLanguage() const override { return language; }
    void SetScreenSaverEnabled(bool enabled) override { screenSaverEnabled = enabled; }

    const std::vector<std::string>& OpenedUrls() const { return openedUrls; }
    bool QuitAsked() const { return quitAsked; }
    bool ScreenSaverEnabled() const { return screenSaverEnabled; }

private:
    World* world;
    std::string language;
    std::vector<std::string> openedUrls;
    bool quitAsked = false;
    bool screenSaverEnabled = true;
};

}  // namespace spinshot
