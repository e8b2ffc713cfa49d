// Turns its object about the world's up axis at a steady rate: the probe's scene turns each of
// its tiers and walls this way.
#pragma once

#include "engine/core/Component.h"

namespace spinshot {

class Spin final : public Component
{
public:
    float radiansPerSecond = 0.0f;

    void Update() override;

private:
    float angle = 0.0f;
};

}  // namespace spinshot
