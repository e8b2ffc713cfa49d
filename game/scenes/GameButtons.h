// The game screen's buttons and panels, and the UIController that runs them. While a stage is
// played only the menu toggle (top left) and the restart (top right, under the coins) show;
// the toggle drops down the menu with the sound and music switches, the records (the spare
// button's crown), the paint patterns switch, the rate and community links and the way home;
// the shop and coins for a video sit on the start overlay, where the player meets them before
// the first shot. Over them the Records panel, the level-complete panel with its "next level"
// button, and the shop panel, which the level-complete panel's next skin opens. The game
// scene's builder calls Build once the screen exists.
#pragma once

#include "game/scenes/LevelCompletePanel.h"

namespace spinshot {

class Animator;
class GameObject;
class PanelGroup;
class UIController;
class World;
struct HudSettings;
struct InterfaceSettings;
struct RecordsSettings;

class GameButtons
{
public:
    static constexpr const char* kMenuButtonName = "MenuButton";
    static constexpr const char* kMenuName = "Menu";
    static constexpr const char* kSpareButtonName = "SpareButton";
    static constexpr const char* kFirstLinkButtonName = "FirstLinkButton";
    static constexpr const char* kSecondLinkButtonName = "SecondLinkButton";
    static constexpr const char* kShopButtonName = "ShopButton";
    static constexpr const char* kRewardButtonName = "RewardButton";
    static constexpr const char* kRestartButtonName = "RestartButton";
    static constexpr const char* kSoundButtonName = "SoundButton";
    static constexpr const char* kMusicButtonName = "MusicButton";
    static constexpr const char* kPatternsButtonName = "PatternsButton";
    static constexpr const char* kHomeButtonName = "HomeButton";
    static constexpr const char* kShopPanelName = "ShopPanel";
    static constexpr const char* kShopCloseButtonName = "Close";
    static constexpr const char* kLevelCompletePanelName = LevelCompletePanel::kPanelName;
    static constexpr const char* kNextLevelButtonName = LevelCompletePanel::kNextLevelButtonName;
    // States of the menu's Animator; "show" and "hide" move between them.
    static constexpr const char* kMenuHiddenState = "Hidden";
    static constexpr const char* kMenuShowingState = "Showing";
    static constexpr const char* kMenuShownState = "Shown";
    static constexpr const char* kMenuHidingState = "Hiding";
    static constexpr float kMenuSlideSeconds = 0.2f;

    // Builds everything under `canvas`, after what is already there, and the UIController
    // with its fields set; `startScreen` is the screen's start overlay, which gets the shop
    // and coins buttons.
    static UIController& Build(World& world, GameObject& canvas, PanelGroup& startScreen,
                               const InterfaceSettings& settings, const HudSettings& hud,
                               const RecordsSettings& records);
};

}  // namespace spinshot
