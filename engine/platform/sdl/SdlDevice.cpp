#include "engine/platform/sdl/SdlDevice.h"

#include "engine/core/Log.h"
#include "engine/core/WebAddress.h"
#include "engine/core/World.h"

#include <SDL.h>

#include <cctype>
#include <string>

namespace spinshot {

SdlDevice::SdlDevice(World& world, std::string languageOverride)
    : world(&world), languageOverride(std::move(languageOverride))
{
    world.SetService<Device>(this);
}

SdlDevice::~SdlDevice()
{
    if (world->Service<Device>() == this)
        world->SetService<Device>(nullptr);
}

bool SdlDevice::OpenUrl(std::string_view url)
{
    // SDL hands the address to the system's opener (xdg-open) as its argument: anything but a
    // web address could open a file or another program, or be taken for an option.
    if (!WebAddress::IsWeb(url)) {
        Log::Warning("not opening '{}': only http:// and https:// addresses are opened", url);
        return false;
    }
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warning("could not open {}: {}", address, SDL_GetError());
        return false;
    }
    return true;
}

void SdlDevice::Quit()
{
    world->RequestQuit();
}

std::string SdlDevice::SystemLanguage() const
{
    if (!languageOverride.empty())
        return languageOverride;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr)
        return {};
    std::string language = locales[0].language != nullptr ? locales[0].language : "";
    SDL_free(locales);
    for (char& letter : language)
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return language;
}

void SdlDevice::SetScreenSaverEnabled(bool enabled)
{
    if (enabled)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

}  // namespace spinshot
