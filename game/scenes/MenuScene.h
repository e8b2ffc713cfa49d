// The menu scene: the title screen with its play button, the link, popup and rate buttons, the
// social pages and the privacy consent over everything on a first launch. Start-up calls
// Register once and loads kSceneName first.
#pragma once

#include "game/ui/BackToMenu.h"

namespace spinshot {

class World;
struct GameSettings;

class MenuScene
{
public:
    static constexpr const char* kSceneName = BackToMenu::kMenuSceneName;
    // Objects under the canvas, by name.
    static constexpr const char* kPlayButtonName = "PlayButton";
    static constexpr const char* kButtonRowName = "ButtonRow";
    static constexpr const char* kRateButtonName = "RateButton";
    static constexpr const char* kLinkButtonName = "LinkButton";
    static constexpr const char* kPopupButtonName = "PopupButton";
    static constexpr const char* kFirstPageButtonName = "FirstPageButton";
    static constexpr const char* kSecondPageButtonName = "SecondPageButton";
    static constexpr const char* kPopupName = "Popup";
    static constexpr const char* kRatePromptName = "RatePrompt";
    static constexpr const char* kConsentName = "PrivacyPolicy";
    static constexpr const char* kPolicyButtonName = "Policy";
    static constexpr const char* kAcceptButtonName = "Accept";
    static constexpr const char* kDeclineButtonName = "Decline";
    static constexpr const char* kCloseButtonName = "Close";
    // States of the popup's Animator; "Show" and "Hide" move between them.
    static constexpr const char* kPopupHiddenState = "Hidden";
    static constexpr const char* kPopupShowingState = "Showing";
    static constexpr const char* kPopupShownState = "Shown";
    static constexpr const char* kPopupHidingState = "Hiding";

    // Registers the scene; the settings are copied.
    static void Register(World& world, const GameSettings& settings);
};

}  // namespace spinshot
