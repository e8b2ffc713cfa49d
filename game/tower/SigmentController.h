// The look of one tower segment: the start material, the paint of the last Paint and the
// failure blinking. The projectile decides between Paint and Flash; GameController paints
// whole cleared tiers and stops the blinking after a continue.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"

namespace spinshot {

class MeshRenderer;

class SigmentController final : public Component
{
public:
    MaterialRef startMaterial;  // shown from the moment the segment is created

    // Stops blinking, shows the material, and tells GameController the tier and the paint.
    void Paint(const MaterialRef& material);
    // Blinks between `material` and the paint, starting with `material` at once, and tells
    // GameController that this is the failed segment.
    void Flash(const MaterialRef& material);
    // Stops blinking and shows the paint again.
    void StopFlashing();
    // Paint for a segment whose tier was just cleared: from now on the segment sinks out of
    // play, and a shot that meets it neither counts nor fails.
    void PaintClearedTier(const MaterialRef& material);
    bool InClearedTier() const { return inClearedTier; }

    void Awake() override;

    const MaterialRef& PaintMaterial() const { return paintMaterial; }
    bool IsFlashing() const { return flashRoutine.Running(); }

private:
    MaterialRef paintMaterial;
    MaterialRef flashMaterial;
    Handle<MeshRenderer> meshRenderer;  // on this object; taken in Awake
    Routine flashRoutine;
    bool inClearedTier = false;
};

}  // namespace spinshot
