// The folder of the running program, with links resolved: the start-up finds the game's
// installed files relative to it.
#pragma once

#include "engine/core/Result.h"

#include <filesystem>

namespace spinshot {

class ExecutableFolder
{
public:
    static Result<std::filesystem::path> Get();
};

}  // namespace spinshot
