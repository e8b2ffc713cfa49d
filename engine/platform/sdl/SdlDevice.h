// The device of windowed runs, on SDL: the browser through SDL_OpenURL, the system language
// from SDL's preferred locales, the screen saver switch. The windowed start-up makes one after
// the world and the window; it registers itself as the world's device.
#pragma once

#include "engine/device/Device.h"

#include <string>

namespace spinshot {

class World;

class SdlDevice final : public Device
{
public:
    // A non-empty `languageOverride` is reported instead of the system's language (a
    // player's or a test's choice).
    SdlDevice(World& world, std::string languageOverride);
    ~SdlDevice() override;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    bool OpenUrl(std::string_view url) override;
    void Quit() override;
    std::string SystemLanguage() const override;
    void SetScreenSaverEnabled(bool enabled) override;

private:
    World* world;
    std::string languageOverride;
};

}  // namespace spinshot
