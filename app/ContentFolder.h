// Where the game's settings files are for this run. GameRunner asks it first thing; none of the
// places is a path of the machine the game was built on, so an installed or moved game finds its
// own files.
#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string>

namespace spinshot {

class ContentFolder
{
public:
    // The --content-dir folder when one is given; else, from the executable's folder, the
    // installed content (../share/spinshot/content for the usual layout); else the checkout's
    // content/ of a build tree, named by the file CMake writes beside the executable. The error
    // names each place looked in.
    static Result<std::filesystem::path> Find(const std::string& commandLineFolder);
};

}  // namespace spinshot
