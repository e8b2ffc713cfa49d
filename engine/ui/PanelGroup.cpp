/*
 * Works out the opacity and flags that nested groups give an element, by folding the groups from
 * the root down to the object. Enabling or disabling a group reports a change to the UI hierarchy.
 */
#include "engine/ui/PanelGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIHierarchy.h"

#include <algorithm>
#include <cmath>

namespace spinshot {

void PanelGroup::SetAlpha(float value)
{
    // Tested before the clamp, which would let a NaN through because its comparisons are all
    // false.
    if (std::isnan(value)) {
        if (!warnedNotANumber)
            Log::Warning("PanelGroup::SetAlpha: '{}' was given a value that is not a number; "
                         "the opacity stays",
                         GetGameObject().name);
        warnedNotANumber = true;
        return;
    }
    alpha = std::clamp(value, 0.0f, 1.0f);
}

PanelGroupState PanelGroup::Nest(PanelGroupState outer, const PanelGroup& group)
{
    // Under an outer alpha of 0.5, a group at 0.5 gives 0.25, or 0.5 when it ignores its parents.
    PanelGroupState inner = group.ignoreParentGroups ? PanelGroupState{} : outer;
    inner.alpha *= group.alpha;
    inner.interactable = inner.interactable && group.interactable;
    inner.blocksRaycasts = inner.blocksRaycasts && group.blocksRaycasts;
    return inner;
}

PanelGroupState PanelGroup::EffectiveOf(const GameObject& object)
{
    const Transform* parent = object.GetTransform().Parent();
    // Parents are resolved first, so a group that ignores them can discard everything gathered so
    // far.
    PanelGroupState state =
        parent != nullptr ? EffectiveOf(parent->GetGameObject()) : PanelGroupState{};
    for (const auto& component : object.Components())
        if (const auto* group = component->As<PanelGroup>())
            if (group->Enabled())
                state = Nest(state, *group);
    return state;
}

void PanelGroup::OnEnable()
{
    UIHierarchy::Changed();
}

void PanelGroup::OnDisable()
{
    UIHierarchy::Changed();
}

}  // namespace spinshot
