#include "game/ui/StartMenu.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/core/SaveManager.h"
#include "game/ui/ExternalPage.h"

namespace spinshot {

namespace {

void Wire(const Handle<Button>& button, StartMenu& menu, void (StartMenu::*handler)())
{
    if (!button)
        return;
    button->onClick.AddListener([self = Handle<StartMenu>(menu), handler] {
        if (self)
            (self.Get()->*handler)();
    });
}

}  // namespace

void StartMenu::Start()
{
    Wire(playButton, *this, &StartMenu::Play);
    Wire(popupButton, *this, &StartMenu::ShowPopup);
    WirePopupButton(kOkName, &StartMenu::ConfirmPopup);
    WirePopupButton(kCloseName, &StartMenu::ClosePopup);
    Wire(linkButton, *this, &StartMenu::OpenLink);

    // Read and cleared in the store itself, not through SaveValue, so that clearing works
    // even while saving is switched off.
    if (!PlayerPrefs::HasStore())
        return;
    PreferenceStore& store = PlayerPrefs::Store();
    std::string key = SaveManager::KeyPrefix() + kGameScreenKey;
    if (store.GetInt(key, 0) == 0)
        return;
    store.SetInt(key, 0);
    Play();
}

void StartMenu::WirePopupButton(const char* name, void (StartMenu::*handler)())
{
    if (!popupPanel)
        return;
    Transform* child = popupPanel->GetTransform().Find(name);
    Button* button = child != nullptr ? child->GetGameObject().GetComponent<Button>() : nullptr;
    if (button == nullptr) {
        Log::Error("StartMenu: the popup '{}' has no child '{}' with a button; it stays unwired",
                   popupPanel->GetGameObject().name, name);
        return;
    }
    Wire(Handle<Button>(button), *this, handler);
}

void StartMenu::Play()
{
    if (showInterstitialOnPlay)
        AdsManager::ShowInterstitial();
    GetWorld().LoadScene(gameSceneName);
}

void StartMenu::ShowPopup()
{
    if (!popupPanel)
        return;
    popupPanel->GetGameObject().SetActive(true);
    popupPanel->SetTrigger(kShowTrigger);
}

void StartMenu::ConfirmPopup()
{
    ExternalPage::Open(popupLinkUrl, "StartMenu.popupLinkUrl");
}

void StartMenu::ClosePopup()
{
    if (popupPanel)
        popupPanel->SetTrigger(kHideTrigger);
}

void StartMenu::OpenLink()
{
    ExternalPage::Open(linkUrl, "StartMenu.linkUrl");
}

}  // namespace spinshot
