// The game screen's interface: panel fades for the whole game, the start overlay the first
// press hides, the shop panel and its preview cameras, the level-complete panel with its
// celebration, and the game screen's seven buttons. Other code reaches it through Instance.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "game/core/Singleton.h"
#include "game/ui/FadeInRoutine.h"
#include "game/ui/FadeOutRoutine.h"

#include <string>
#include <vector>

namespace spinshot {

class Button;
class Camera;
class LevelSummary;
class PanelGroup;

class UIController final : public Singleton<UIController>
{
public:
    static constexpr float kDefaultFadeSpeed = 5.0f;

    Handle<PanelGroup> startScreenGroup;
    Handle<Button> menuToggleButton;  // its own object's Animator takes "show" and "hide"
    Handle<Button> spareButton;
    std::string firstLinkUrl;
    Handle<Button> firstLinkButton;
    std::string secondLinkUrl;
    Handle<Button> secondLinkButton;
    Handle<Button> shopButton;
    std::vector<Handle<Camera>> shopPreviewCameras;  // on while the shop is open
    Handle<PanelGroup> shopGroup;
    Handle<Button> rewardButton;
    int rewardCoins = 50;  // paid for each rewarded video watched through rewardButton
    Handle<PanelGroup> levelCompleteGroup;
    Handle<Button> restartButton;
    Handle<Button> nextLevelButton;     // on the level-complete panel; plays the saved level
    Handle<LevelSummary> levelSummary;  // the level-complete panel's title and coins
    Template celebrationEffect;
    float celebrationSeconds = 2.0f;      // game time a celebration copy lives
    float fadeSpeed = kDefaultFadeSpeed;  // opacity per second of every fade, read at each step

    // Routines the caller starts on a component of its own (StartRoutine); each fades the
    // group from fully hidden in, or from fully shown out.
    FadeInRoutine ShowPanel(PanelGroup& group);
    FadeOutRoutine HidePanel(PanelGroup& group);

    // Called at every press of the firing surface; only the first call fades the overlay.
    void HideStartScreen();
    // Called by GameController once the level's last stage is done and the next level is
    // saved; `finishedLevel` is the one just played, which the panel names.
    void ShowLevelComplete(int finishedLevel);
    void OpenShop();
    // Called by the shop's close button and once a skin is chosen.
    void CloseShop();

    // The level-complete panel has been shown in this scene.
    bool IsLevelComplete() const { return levelCompleteShown; }
    bool IsMenuOpen() const { return menuOpen; }
    // From OpenShop until CloseShop.
    bool IsShopOpen() const { return shopOpen; }
    // fadeSpeed, or, when it is not a positive number, a speed that ends a fade in one step
    // (logged once).
    float FadeSpeed() const;

    // Wires the buttons, once every object of the scene exists.
    void Start() override;

private:
    void ToggleMenu();
    void OpenFirstLink();
    void OpenSecondLink();
    void WatchVideoForCoins();
    void RestartLevel();

    bool menuOpen = false;
    bool shopOpen = false;
    bool startScreenHidden = false;
    bool levelCompleteShown = false;
    mutable bool warnedFadeSpeed = false;
};

}  // namespace spinshot
