// The menu scene's buttons: play enters the game scene (optionally after an interstitial), a
// link opens a page, and a popup with "OK" and "Close" offers another. The menu scene's builder
// sets the fields; the component wires the buttons itself when the scene starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace spinshot {

class Animator;
class Button;

class StartMenu final : public Component
{
public:
    // Stored directly under the save prefix: non-zero makes the menu go straight on to the game
    // scene when it starts, and the menu clears it.
    static constexpr const char* kGameScreenKey = "GameScreen";
    static constexpr const char* kOkName = "OK";
    static constexpr const char* kCloseName = "Close";
    // The popup's Animator triggers, capitalised (the game screen's menu uses "show"/"hide").
    static constexpr const char* kShowTrigger = "Show";
    static constexpr const char* kHideTrigger = "Hide";

    Handle<Button> playButton;
    std::string gameSceneName;
    bool showInterstitialOnPlay = false;
    Handle<Button> linkButton;
    std::string linkUrl;
    Handle<Button> popupButton;
    // Its object has the direct children kOkName and kCloseName, each with a button.
    Handle<Animator> popupPanel;
    std::string popupLinkUrl;

    // Asks for an interstitial when so set, then loads the game scene at the end of the frame,
    // without waiting for the ad.
    void Play();
    // Activates the popup's object first, so that its show animation plays.
    void ShowPopup();
    // Opens popupLinkUrl; the popup stays.
    void ConfirmPopup();
    // Sets "Hide": the hide animation takes the popup away.
    void ClosePopup();
    void OpenLink();

    // Wires the buttons, then goes on to the game scene when "GameScreen" asks for it.
    void Start() override;

private:
    void WirePopupButton(const char* name, void (StartMenu::*handler)());
};

}  // namespace spinshot
