// Draws the object's mesh with a material. The material is shared: assigning one makes the
// object follow every later change of that material.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Material.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace spinshot {

class MeshFilter;

class MeshRenderer final : public Component
{
public:
    MaterialRef material;
    bool castShadows = true;
    // Laid over the material's colour when drawn, by its alpha (0 shows the material alone): a
    // hit's short flash. Game rules read ShownColor, which leaves it out.
    Color flashColor{0.0f};

    ~MeshRenderer() override { EnabledList<MeshRenderer>::Remove(*this); }

    // The colour the object shows now; white when it has no material.
    Color ShownColor() const { return material != nullptr ? material->GetColor() : Color(1.0f); }
    // The colour it is drawn in: ShownColor with flashColor over it, ShownColor's alpha kept.
    Color DrawnColor() const
    {
        Color shown = ShownColor();
        if (flashColor.a <= 0.0f)
            return shown;
        return {glm::mix(glm::vec3(shown), glm::vec3(flashColor), glm::min(flashColor.a, 1.0f)),
                shown.a};
    }

    // The object's MeshFilter, or nullptr; the one found is kept until it is destroyed, since
    // the renderer asks for every object in every frame.
    MeshFilter* Filter() const;

    void OnEnable() override { EnabledList<MeshRenderer>::Add(*this); }
    void OnDisable() override { EnabledList<MeshRenderer>::Remove(*this); }

private:
    friend class EnabledList<MeshRenderer>;
    int enabledSlot = -1;
    mutable Handle<MeshFilter> filter;
};

}  // namespace spinshot
