// The fade of a panel group into view that UIController::ShowPanel returns: from the first
// step the group takes input and blocks presses, its opacity starts at 0 and rises by
// fadeSpeed per second each step (once at the start, then at every frame's end) until 1.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace spinshot {

class PanelGroup;
class UIController;

class FadeInRoutine final : public Routine
{
public:
    // Reads the controller's fadeSpeed at every step; ends early if the group is destroyed.
    FadeInRoutine(PanelGroup& group, const UIController& controller);

private:
    static Routine Run(spinshot::Handle<PanelGroup> group,
                       spinshot::Handle<const UIController> controller);
};

}  // namespace spinshot
