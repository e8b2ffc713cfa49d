#include "game/ui/FadeOutRoutine.h"

#include "engine/time/Time.h"
#include "engine/ui/PanelGroup.h"
#include "game/ui/UIController.h"

namespace spinshot {

FadeOutRoutine::FadeOutRoutine(PanelGroup& group, const UIController& controller)
    : Routine(Run(spinshot::Handle<PanelGroup>(group),
                  spinshot::Handle<const UIController>(controller)))
{}

Routine FadeOutRoutine::Run(spinshot::Handle<PanelGroup> group,
                            spinshot::Handle<const UIController> controller)
{
    if (!group)
        co_return;
    group->interactable = false;
    group->blocksRaycasts = false;
    group->SetAlpha(1.0f);
    // Without its controller (gone with an earlier scene) a fade keeps the last speed it read.
    float speed = UIController::kDefaultFadeSpeed;
    while (true) {
        if (controller)
            speed = controller->FadeSpeed();
        group->SetAlpha(group->Alpha() - Time::DeltaTime() * speed);
        if (group->Alpha() <= 0.0f)
            co_return;
        co_await EndOfFrame{};
        if (!group)
            co_return;
    }
}

}  // namespace spinshot
