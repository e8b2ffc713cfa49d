// The look of a wall piece: its start material and the failure blinking after a projectile
// touched it. The projectile calls Flash; GameController stops every listed wall's blinking
// after a continue.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"

namespace spinshot {

class MeshRenderer;

class WallController final : public Component
{
public:
    MaterialRef startMaterial;  // shown from creation and whenever blinking stops

    // Blinks between `material` and the start material, starting with `material` at once,
    // and appends this wall to GameController's Walls.
    void Flash(const MaterialRef& material);
    void StopFlashing();

    void Awake() override;

    bool IsFlashing() const { return flashRoutine.Running(); }

private:
    MaterialRef flashMaterial;
    Handle<MeshRenderer> meshRenderer;  // on this object; taken in Awake
    Routine flashRoutine;
};

}  // namespace spinshot
