#include "engine/platform/sdl/UserDataPath.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>
#include <string>

namespace spinshot {

Result<std::filesystem::path> UserDataPath::For(const char* organisation, const char* app)
{
    char* path = SDL_GetPrefPath(organisation, app);
    if (path == nullptr)
        return Result<std::filesystem::path>::Failure(fmt::format(
            "no per-user data folder for {}/{}: {}", organisation, app, SDL_GetError()));
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

Result<std::filesystem::path> UserDataPath::Named(const char* organisation, const char* app)
{
    // SDL_GetPrefPath makes the folders as it answers, so the rule is followed here instead.
    std::string base;
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome)
        base = dataHome;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home)
        base = std::string(home) + "/.local/share";
    else
        return Result<std::filesystem::path>::Failure(
            fmt::format("no per-user data folder for {}/{}: neither XDG_DATA_HOME nor HOME is set",
                        organisation, app));
    if (base.back() != '/')
        base += '/';
    return std::filesystem::path(base + organisation + "/" + app + "/");
}

}  // namespace spinshot
