// A rectangle on the screen in pixels, origin at the top left as pointer positions are: where an
// ad overlay's buttons and a banner strip sit, for drawing them and testing presses.
#pragma once

#include <glm/vec2.hpp>

namespace spinshot {

struct ScreenRect
{
    glm::vec2 min{0.0f};  // top left
    glm::vec2 size{0.0f};

    bool Contains(glm::vec2 point) const
    {
        return point.x >= min.x && point.y >= min.y && point.x < min.x + size.x &&
               point.y < min.y + size.y;
    }
};

}  // namespace spinshot
