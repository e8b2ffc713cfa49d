// What the game asks of the phone or desktop it runs on: open an address in the browser, quit,
// the system language, keeping the screen awake. The windowed start-up provides the SDL one;
// headless runs and tests use RecordingDevice, which remembers every request for assertions.
// Game code reaches the current world's one through Device::Current.
#pragma once

#include "engine/device/Language.h"

#include <string>
#include <string_view>

namespace spinshot {

class Device
{
public:
    virtual ~Device() = default;

    // Asks the system to open the address in its browser; false when it refused. The real
    // device opens only web addresses (WebAddress) and refuses any other.
    virtual bool OpenUrl(std::string_view url) = 0;
    // Asks the frame loop to stop after the current frame, as closing the window does.
    virtual void Quit() = 0;
    // The user's preferred language as a lower-case two-letter code ("ru", "en"), or empty
    // when the system does not say.
    virtual std::string SystemLanguage() const = 0;
    // Off keeps the screen from dimming and locking while the game runs.
    virtual void SetScreenSaverEnabled(bool enabled) = 0;

    // The current world's device, or null when there is no world or it has none.
    static Device* Current();
    // The current device's language; Unknown without one.
    static Language CurrentLanguage();
};

}  // namespace spinshot
