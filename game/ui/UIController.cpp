#include "game/ui/UIController.h"

namespace spinshot {

void UIController::ShowLevelComplete()
{
    levelCompleteShown = true;
    if (levelCompletePanel)
        levelCompletePanel->SetActive(true);
}

void UIController::HideStartScreen()
{
    if (startScreenHidden)
        return;
    startScreenHidden = true;
    if (startScreen)
        startScreen->SetActive(false);
}

}  // namespace spinshot
