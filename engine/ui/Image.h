// A UI image: a tinted sprite, optionally drawn only up to a fill fraction (a countdown ring).
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

#include <string>

namespace spinshot {

enum class ImageShape
{
    Rectangle,
    Circle,
    Ring
};

class Image final : public Component
{
public:
    Color color{1.0f};
    ImageShape shape = ImageShape::Rectangle;
    float fillAmount = 1.0f;  // 0 to 1 of the shape drawn
};

}  // namespace spinshot
