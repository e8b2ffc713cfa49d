// The fade of a panel group out of view that UIController::HidePanel returns: from the first
// step the group takes no input and lets presses through, its opacity starts at 1 and falls
// by fadeSpeed per second each step (once at the start, then at every frame's end) until 0.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace spinshot {

class PanelGroup;
class UIController;

class FadeOutRoutine final : public Routine
{
public:
    // Reads the controller's fadeSpeed at every step; ends early if the group is destroyed.
    FadeOutRoutine(PanelGroup& group, const UIController& controller);

private:
    static Routine Run(spinshot::Handle<PanelGroup> group,
                       spinshot::Handle<const UIController> controller);
};

}  // namespace spinshot
