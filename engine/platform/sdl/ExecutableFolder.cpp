#include "engine/platform/sdl/ExecutableFolder.h"

#include <SDL.h>
#include <fmt/format.h>

namespace spinshot {

Result<std::filesystem::path> ExecutableFolder::Get()
{
    char* path = SDL_GetBasePath();
    if (path == nullptr)
        return Result<std::filesystem::path>::Failure(
            fmt::format("cannot tell the folder of the running program: {}", SDL_GetError()));
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

}  // namespace spinshot
