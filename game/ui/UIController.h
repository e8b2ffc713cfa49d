// The game screen's interface: panel fades for the whole game, the start overlay the first
// press hides, the shop panel and its preview cameras, the Records panel behind the spare
// button, the level-complete panel with its celebration, daily gift and next skin, and the game
// screen's seven buttons. Other code reaches it through Instance.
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
class DailyGift;
class LevelSummary;
class NextSkinBar;
class PanelGroup;
class RecordsView;
class SnapScrolling;

class UIController final : public Singleton<UIController>
{
public:
    static constexpr float kDefaultFadeSpeed = 5.0f;

    Handle<PanelGroup> startScreenGroup;
    Handle<Button> menuToggleButton;  // its own object's Animator takes "show" and "hide"
    Handle<Button> spareButton;       // opens the Records panel
    std::string firstLinkUrl;
    Handle<Button> firstLinkButton;
    std::string secondLinkUrl;
    Handle<Button> secondLinkButton;
    Handle<Button> shopButton;
    std::vector<Handle<Camera>> shopPreviewCameras;  // on while the shop is open
    Handle<PanelGroup> shopGroup;
    Handle<SnapScrolling> shopCarousel;  // the shop's cards, for opening it at one of them
    Handle<PanelGroup> recordsGroup;
    Handle<RecordsView> recordsView;  // filled as the panel opens
    Handle<Button> rewardButton;
    int rewardCoins = 50;  // paid for each rewarded video watched through rewardButton
    Handle<PanelGroup> levelCompleteGroup;
    Handle<Button> restartButton;
    Handle<Button> nextLevelButton;     // on the level-complete panel; plays the saved level
    Handle<LevelSummary> levelSummary;  // the level-complete panel's title and coins
    Handle<DailyGift> dailyGift;        // claimed as the level-complete panel shows
    Handle<NextSkinBar> nextSkinBar;    // shown on the level-complete panel after the gift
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
    // Opens the shop with skin `card`'s card centred (the next skin's bar does); a card the
    // carousel lacks leaves the carousel where it was.
    void OpenShopAt(int card);
    // Called by the shop's close button and once a skin is chosen.
    void CloseShop();
    // The spare button opens it, with the records as they stand; its close button closes it.
    void OpenRecords();
    void CloseRecords();

    // The level-complete panel has been shown in this scene.
    bool IsLevelComplete() const { return levelCompleteShown; }
    bool IsMenuOpen() const { return menuOpen; }
    // From OpenShop until CloseShop.
    bool IsShopOpen() const { return shopOpen; }
    // From OpenRecords until CloseRecords.
    bool IsRecordsOpen() const { return recordsOpen; }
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
    bool recordsOpen = false;
    bool startScreenHidden = false;
    bool levelCompleteShown = false;
    mutable bool warnedFadeSpeed = false;
};

}  // namespace spinshot
