// The scene's sun: a directional light shining along its object's +Z, with soft ambient light
// from all around. The renderer lights and shadows the scene with the first enabled one;
// scene code turns its object to aim it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/render/EnabledList.h"

namespace spinshot {

class Light final : public Component
{
public:
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 0.62f;
    Color ambientColor{0.82f, 0.86f, 0.95f, 1.0f};
    float ambientStrength = 0.58f;
    float shadowStrength = 0.55f;  // 0: no shadows; 1: shadowed faces get ambient light only

    ~Light() override { EnabledList<Light>::Remove(*this); }

    // The direction the light travels, a unit vector.
    glm::vec3 Direction() const { return GetTransform().Forward(); }

    void OnEnable() override { EnabledList<Light>::Add(*this); }
    void OnDisable() override { EnabledList<Light>::Remove(*this); }

private:
    friend class EnabledList<Light>;
    int enabledSlot = -1;
};

}  // namespace spinshot
