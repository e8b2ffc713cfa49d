// A group over a part of the UI: its opacity, interactable flag and raycast blocking apply to
// every element below it. Panels fade through one; buttons, the event system and the draw list
// read the nested values.
#pragma once

#include "engine/core/Component.h"

namespace spinshot {

class GameObject;

// What the panel groups above an element (and on it) make of it.
struct PanelGroupState
{
    float alpha = 1.0f;          // multiplies the element's colour alpha when drawn
    bool interactable = true;    // false: its buttons take no clicks
    bool blocksRaycasts = true;  // false: presses go through it to what lies below
};

// Nesting multiplies the opacities and ANDs the flags, up to and including the first group
// that ignores its parent groups. A disabled group counts for nothing.
class PanelGroup final : public Component
{
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float Alpha() const { return alpha; }
    // Clamped to 0..1; a value that is not a number is refused, with a warning the first time.
    void SetAlpha(float value);

    // The values inside `group` for an element whose surroundings give `outer`.
    static PanelGroupState Nest(PanelGroupState outer, const PanelGroup& group);
    // The values for an object, from every enabled group on it and above it.
    static PanelGroupState EffectiveOf(const GameObject& object);

    void OnEnable() override;
    void OnDisable() override;

private:
    float alpha = 1.0f;
    bool warnedNotANumber = false;
};

}  // namespace spinshot
