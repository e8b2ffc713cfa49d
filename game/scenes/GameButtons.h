// The game screen's buttons and panels, and the UIController that runs them: a menu toggle
// sliding out the sound and music switches, a spare button, two links, the shop, coins for a
// video and a restart in two columns at the top corners; then the shop panel and the
// level-complete panel with its "next level" button, over them. The game scene's builder
// calls Build once the screen exists.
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
    // with its fields set; `startScreen` is the screen's start overlay.
    static UIController& Build(World& world, GameObject& canvas, PanelGroup& startScreen,
                               const InterfaceSettings& settings, const HudSettings& hud);
};

}  // namespace spinshot
