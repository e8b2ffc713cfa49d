#include "game/ui/UIController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelGroup.h"
#include "game/ads/AdsManager.h"
#include "game/shop/MoneyController.h"
#include "game/ui/LevelSummary.h"

#include <cmath>

namespace spinshot {

namespace {

// Far more than any frame needs to cover the whole 0..1 range in one step.
constexpr float kInstantFadeSpeed = 1.0e6f;

void OpenLink(const std::string& url, const char* field)
{
    if (url.empty()) {
        Log::Warning("UIController: {} is empty; the link opens nothing", field);
        return;
    }
    if (Device* device = Device::Current())
        device->OpenUrl(url);
}

}  // namespace

FadeInRoutine UIController::ShowPanel(PanelGroup& group)
{
    return FadeInRoutine(group, *this);
}

FadeOutRoutine UIController::HidePanel(PanelGroup& group)
{
    return FadeOutRoutine(group, *this);
}

float UIController::FadeSpeed() const
{
    if (fadeSpeed > 0.0f && std::isfinite(fadeSpeed))
        return fadeSpeed;
    if (!warnedFadeSpeed) {
        warnedFadeSpeed = true;
        Log::Warning("UIController: fadeSpeed {} is not a positive number; fades end at once",
                     fadeSpeed);
    }
    return kInstantFadeSpeed;
}

void UIController::HideStartScreen()
{
    if (startScreenHidden)
        return;
    startScreenHidden = true;
    if (startScreenGroup)
        StartRoutine(HidePanel(*startScreenGroup));
}

void UIController::ShowLevelComplete(int finishedLevel)
{
    levelCompleteShown = true;
    if (celebrationEffect.IsSet())
        GetWorld().Destroy(GetWorld().Instantiate(celebrationEffect), celebrationSeconds);
    if (levelCompleteGroup)
        StartRoutine(ShowPanel(*levelCompleteGroup));
    if (levelSummary)
        levelSummary->Show(finishedLevel, MoneyController::Instance().EarnedInScene());
}

void UIController::OpenShop()
{
    shopOpen = true;
    for (const Handle<Camera>& camera : shopPreviewCameras)
        if (camera)
            camera->SetEnabled(true);
    if (shopGroup)
        StartRoutine(ShowPanel(*shopGroup));
}

void UIController::CloseShop()
{
    shopOpen = false;
    for (const Handle<Camera>& camera : shopPreviewCameras)
        if (camera)
            camera->SetEnabled(false);
    if (shopGroup)
        StartRoutine(HidePanel(*shopGroup));
}

void UIController::Start()
{
    // Listeners hold a handle: a button outliving this controller calls nothing.
    Handle<UIController> self(this);
    auto wire = [self](const Handle<Button>& button, void (UIController::*handler)()) {
        if (button)
            button->onClick.AddListener([self, handler] {
                if (self)
                    (self.Get()->*handler)();
            });
    };
    wire(menuToggleButton, &UIController::ToggleMenu);
    if (spareButton)
        spareButton->onClick.AddListener([] {});
    wire(firstLinkButton, &UIController::OpenFirstLink);
    wire(secondLinkButton, &UIController::OpenSecondLink);
    wire(shopButton, &UIController::OpenShop);
    wire(rewardButton, &UIController::WatchVideoForCoins);
    wire(restartButton, &UIController::RestartLevel);
    wire(nextLevelButton, &UIController::RestartLevel);
}

void UIController::ToggleMenu()
{
    menuOpen = !menuOpen;
    if (!menuToggleButton)
        return;
    if (Animator* animator = menuToggleButton->GetGameObject().GetComponent<Animator>())
        animator->SetTrigger(menuOpen ? "show" : "hide");
}

void UIController::OpenFirstLink()
{
    OpenLink(firstLinkUrl, "firstLinkUrl");
}

void UIController::OpenSecondLink()
{
    OpenLink(secondLinkUrl, "secondLinkUrl");
}

void UIController::WatchVideoForCoins()
{
    // The reward may come frames later; it reaches the balance through Instance, never
    // through anything of this scene kept here.
    AdsManager::ShowRewarded(
        [coins = rewardCoins] { MoneyController::Instance().AddMoney(coins); });
}

void UIController::RestartLevel()
{
    GetWorld().LoadScene(GetWorld().ActiveSceneName());
}

}  // namespace spinshot
