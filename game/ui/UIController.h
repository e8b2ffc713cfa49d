// The game screen's panels: the start overlay that the first press hides and the panel shown
// when a level is complete. GameController and the shooter call it through Instance.
#pragma once

#include "engine/core/Handle.h"
#include "game/core/Singleton.h"

namespace spinshot {

class UIController final : public Singleton<UIController>
{
public:
    Handle<GameObject> levelCompletePanel;
    Handle<GameObject> startScreen;

    // Called by GameController once the level's last stage is done and the level is saved.
    void ShowLevelComplete();
    // Called at every press of the firing surface; only the first call hides the overlay.
    void HideStartScreen();

    // The level-complete panel has been shown in this scene.
    bool IsLevelComplete() const { return levelCompleteShown; }

private:
    bool levelCompleteShown = false;
    bool startScreenHidden = false;
};

}  // namespace spinshot
