#include "game/ads/AdsManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/ads/AdmobBackground.h"

#include <utility>

namespace spinshot {

namespace {

constexpr const char* kShowTrigger = "Show";
constexpr const char* kHideTrigger = "Hide";
constexpr const char* kCloseButtonName = "Close";
constexpr glm::vec3 kShowFromScale{1.6f, 0.5f, 1.0f};

}  // namespace

void AdsManager::ShowInterstitial()
{
    AdmobBackground::Instance().ShowInterstitialAd();
}

bool AdsManager::IsRewardedReady()
{
    return AdmobBackground::Instance().IsRewardedVideoLoaded();
}

void AdsManager::ShowRewarded(std::function<void()> onReward,
                              std::function<void()> onClosedWithoutReward)
{
    Instance().Request(std::move(onReward), std::move(onClosedWithoutReward));
}

void AdsManager::Request(std::function<void()> onReward,
                         std::function<void()> onClosedWithoutReward)
{
    if (pending)
        pending->answered = true;
    pending = std::make_shared<RewardRequest>(RewardRequest{
        Handle<AdsManager>(this), std::move(onReward), std::move(onClosedWithoutReward), false});
    std::weak_ptr<RewardRequest> request = pending;

    // The wrapper outlives the scene: its listeners hold the request weakly and reach this
    // manager through a Handle. The network reports the reward before the close, so a close
    // heard first came before the reward.
    AdmobBackground& wrapper = AdmobBackground::Instance();
    wrapper.RewardedEarned.RemoveAllListeners();
    wrapper.RewardedEarned.AddListener([request](RewardBasedVideoAd&, const Reward&) {
        std::shared_ptr<RewardRequest> asked = request.lock();
        if (asked && !asked->answered)
            if (AdsManager* manager = asked->manager.Get())
                manager->GrantReward(*asked);
    });
    wrapper.RewardedClosed.RemoveAllListeners();
    wrapper.RewardedClosed.AddListener(
        [request, self = Handle<AdsManager>(this)](RewardBasedVideoAd&, const AdEventArgs&) {
            AdsManager* manager = self.Get();
            if (manager == nullptr)
                return;
            manager->videoShowing = false;
            std::shared_ptr<RewardRequest> asked = request.lock();
            if (asked && !asked->answered)
                manager->AnswerWithoutReward(*asked);
        });

    // A shown video stops being reported loaded at once. While a video of an earlier request
    // plays, this request takes it over; with none shown, nothing would ever answer it.
    bool wasLoaded = wrapper.IsRewardedVideoLoaded();
    wrapper.ShowRewardedVideo();
    if (wasLoaded && !wrapper.IsRewardedVideoLoaded())
        videoShowing = true;
    else if (!videoShowing)
        StartRoutine(AnswerUnshown(request));

    if (!showVideoPanel)
        return;
    Animator* panel = videoPanel.Get();
    if (panel == nullptr)
        return WarnOnce("showVideoPanel is on but videoPanel is not set");
    ShowAnimatedPanel(*panel);
    WireCloseButton(*panel);
}

void AdsManager::WireCloseButton(Animator& panel)
{
    Transform* close = panel.GetTransform().Find(kCloseButtonName);
    Button* button = close != nullptr ? close->GetGameObject().GetComponent<Button>() : nullptr;
    if (button == nullptr)
        return WarnOnce("the video panel has no child button named \"Close\"");
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([target = Handle<Animator>(panel)] {
        if (Animator* shown = target.Get())
            shown->SetTrigger(kHideTrigger);
    });
}

void AdsManager::ShowAnimatedPanel(Animator& panel)
{
    GameObject& object = panel.GetGameObject();
    object.GetTransform().SetLocalScale(kShowFromScale);
    object.SetActive(true);
    panel.SetTrigger(kShowTrigger);
}

void AdsManager::GrantReward(RewardRequest& request)
{
    request.answered = true;
    if (showVideoPanel)
        if (Animator* panel = videoPanel.Get(); panel != nullptr && panel->IsActiveAndEnabled())
            panel->SetTrigger(kHideTrigger);
    if (showRewardPanel) {
        if (Animator* panel = rewardPanel.Get())
            ShowAnimatedPanel(*panel);
        else
            WarnOnce("showRewardPanel is on but rewardPanel is not set");
    }
    if (request.onReward)
        request.onReward();
}

void AdsManager::AnswerWithoutReward(RewardRequest& request)
{
    request.answered = true;
    if (request.onClosedWithoutReward)
        request.onClosedWithoutReward();
}

Routine AdsManager::AnswerUnshown(std::weak_ptr<RewardRequest> request)
{
    // A frame later, so that the caller has finished what it does around the request.
    co_await NextFrame{};
    std::shared_ptr<RewardRequest> asked = request.lock();
    if (asked && !asked->answered)
        AnswerWithoutReward(*asked);
}

void AdsManager::WarnOnce(const char* problem)
{
    if (panelWarningLogged)
        return;
    panelWarningLogged = true;
    Log::Warning("AdsManager on '{}': {}", GetGameObject().name, problem);
}

void AdsManager::OnDestroy()
{
    if (pending) {
        pending->answered = true;
        pending.reset();
    }
}

}  // namespace spinshot
