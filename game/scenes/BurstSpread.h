// Spreads the particles of a hit burst (its direct children) outward from the burst's origin
// and shrinks them to nothing over its life. Sits on the hit-effect copy; the frame loop calls
// Update, and the copy's scheduled destruction ends it.
#pragma once

#include "engine/core/Component.h"

namespace spinshot {

class BurstSpread final : public Component
{
public:
    float spreadSpeed = 2.5f;      // world units per second, away from the burst's origin
    float lifetimeSeconds = 2.0f;  // game seconds until the particles have shrunk to nothing

    void Update() override;

private:
    float age = 0.0f;
};

}  // namespace spinshot
