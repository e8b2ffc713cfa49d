// A UI label: UTF-8 text drawn in a colour at a size. The UI renderer draws it.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

#include <string>

namespace spinshot {

class Text final : public Component
{
public:
    std::string text;
    Color color{1.0f};
    float fontSize = 32.0f;
};

}  // namespace spinshot
