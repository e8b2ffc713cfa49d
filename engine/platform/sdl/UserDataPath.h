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
    // The folder For gives, with nothing created: what --help names. SDL's rule on Linux and
    // the BSDs: $XDG_DATA_HOME/organisation/app/, or ~/.local/share/organisation/app/ when it
    // is not set.
    static Result<std::filesystem::path> Named(const char* organisation, const char* app);
};

}  // namespace spinshot
