#include "engine/platform/sdl/UserDataPath.h"

#include <SDL.h>
#include <fmt/format.h>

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

}  // namespace spinshot
