// A short shake of the camera it sits on, for a failed shot and for cleared tiers and stages.
// It lays an offset across the view (right and up) over the pose the camera's own placement
// gave it, and takes it off again before that placement runs next, so the placement never
// sees it: it must sit on the camera's object after StageCamera, whose LateUpdate runs first.
// StageEffects calls Shake.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace spinshot {

class CameraShake final : public Component
{
public:
    struct Strength
    {
        float amplitude = 0.1f;  // world units at the start; it dies away to 0
        float seconds = 0.3f;    // game seconds
    };

    // Starts a shake unless a stronger one still plays.
    void Shake(const Strength& strength);
    // The offset laid over the pose in this frame; zero when no shake plays.
    const glm::vec3& Offset() const { return applied; }
    bool IsShaking() const { return ageSeconds < strength.seconds; }

    // Takes last frame's offset off, before the placement's LateUpdate.
    void Update() override;
    // Lays this frame's offset on, after the placement.
    void LateUpdate() override;

private:
    Strength strength{0.0f, 0.0f};
    float ageSeconds = 0.0f;
    glm::vec3 applied{0.0f};
};

}  // namespace spinshot
