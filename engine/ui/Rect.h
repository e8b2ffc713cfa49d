// An axis-aligned rectangle, min the top-left corner and max the bottom-right one (y grows
// down the screen). The UI's layout, raycasts and draw list use it in canvas units or pixels.
#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace spinshot {

struct Rect
{
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    glm::vec2 Center() const { return 0.5f * (min + max); }
    // Edges count as inside, so that neighbouring rectangles leave no gap between them.
    bool Contains(glm::vec2 point) const
    {
        return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
    }
    // The overlap; an empty overlap has max below min on some axis.
    Rect Intersect(const Rect& other) const
    {
        return {glm::max(min, other.min), glm::min(max, other.max)};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace spinshot
