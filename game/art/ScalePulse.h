// Grows its object across (x and z) from its scale at the start to `toScale` times that over
// `seconds` of game time, easing out, and then hides the object's renderer: the ring of a hit
// spreading out and gone. Sits on the hit ring's recipe.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace spinshot {

class ScalePulse final : public Component
{
public:
    float toScale = 1.4f;
    float seconds = 0.3f;

    bool Finished() const { return ageSeconds >= seconds; }

    void Awake() override;
    void Update() override;

private:
    glm::vec3 startScale{1.0f};
    float ageSeconds = 0.0f;
};

}  // namespace spinshot
