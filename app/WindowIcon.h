// The game's icon as the window shows it in its title bar and the task bar: the 128-pixel
// picture that scripts/make-icon draws, built into the program (see CMakeLists.txt) so that no
// installed file is needed for it. WindowedRun hands it to the window.
#pragma once

#include "engine/core/Result.h"
#include "engine/render/Renderer.h"

namespace spinshot {

class WindowIcon
{
public:
    [[nodiscard]] static Result<RgbaImage> Image();
};

}  // namespace spinshot
