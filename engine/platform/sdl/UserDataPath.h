// Where a player's saved data lives on this machine, as the platform layer reports it.
#pragma once

#include "engine/core/Result.h"

#include <filesystem>

namespace spinshot {

class UserDataPath
{
public:
    // The per-user preference folder of the organisation and app (created by the platform).
    static Result<std::filesystem::path> For(const char* organisation, const char* app);
};

}  // namespace spinshot
