// Where a UI element sits on the screen: anchors as fractions of the screen (0,0 top left,
// 1,1 bottom right) plus pixel offsets. Raycast targets receive pointer events; among the
// targets under a pointer the one drawn last (later in hierarchy order) is on top.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace spinshot {

class UIRect final : public Component
{
public:
    glm::vec2 anchorMin{0.0f};
    glm::vec2 anchorMax{1.0f};
    glm::vec2 offsetMin{0.0f};  // pixels added to the anchored top-left corner
    glm::vec2 offsetMax{0.0f};  // pixels added to the anchored bottom-right corner
    bool raycastTarget = true;
    int sortingOrder = 0;  // higher draws over lower, before hierarchy order is considered

    // The rectangle in pixels on a screen of the given size: min is top left.
    glm::vec2 ScreenMin(glm::vec2 screenSize) const;
    glm::vec2 ScreenMax(glm::vec2 screenSize) const;
    bool Contains(glm::vec2 point, glm::vec2 screenSize) const;
};

}  // namespace spinshot
