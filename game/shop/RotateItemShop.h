// Turns a shop item on display steadily about its own up axis.
#pragma once

#include "engine/core/Component.h"

namespace spinshot {

class RotateItemShop final : public Component
{
public:
    float speed = 2.0f;  // x 10 degrees per second

    void Update() override;
};

}  // namespace spinshot
