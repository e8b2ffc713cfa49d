#include "engine/ui/UIRect.h"

namespace spinshot {

glm::vec2 UIRect::ScreenMin(glm::vec2 screenSize) const
{
    return anchorMin * screenSize + offsetMin;
}

glm::vec2 UIRect::ScreenMax(glm::vec2 screenSize) const
{
    return anchorMax * screenSize + offsetMax;
}

bool UIRect::Contains(glm::vec2 point, glm::vec2 screenSize) const
{
    glm::vec2 min = ScreenMin(screenSize);
    glm::vec2 max = ScreenMax(screenSize);
    return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
}

}  // namespace spinshot
