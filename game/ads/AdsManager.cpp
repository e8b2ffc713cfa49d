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
    return AdmobBackground::Instance().IsRewardedVideoLoaded() && !Instance().InGrace();
}

void AdsManager::ShowRewarded(std::function<void()> onReward,
                              std::function<void()> onClosedWithoutReward)
{
    Instance().Request(std::move(onReward), std::move(onClosedWithoutReward));
}

void AdsManager::Request(std::function<void()> onReward,
                         std::function<void()> onClosedWithoutReward)
{
    auto request = std::make_shared<RewardRequest>(
        RewardRequest{std::move(onReward), std::move(onClosedWithoutReward), false, false});
    ListenToWrapper();

    // A shown video stops being reported loaded at once. While a video of an earlier request
    // plays, this request takes it over; with none shown, nothing would ever answer it.
    AdmobBackground& wrapper = AdmobBackground::Instance();
    bool shownNow = false;
    if (!InGrace()) {
        bool wasLoaded = wrapper.IsRewardedVideoLoaded();
        wrapper.ShowRewardedVideo();
        shownNow = wasLoaded && !wrapper.IsRewardedVideoLoaded();
    }
    if (shownNow || VideoPlaying()) {
        for (const std::shared_ptr<RewardRequest>* older : {&shown, &unshown})
            if (*older)
                (*older)->answered = true;
        unshown.reset();
        shown = std::move(request);
        // An earlier message is over once a video covers the screen.
        TakeOff(videoPanel);
        TakeOff(rewardPanel);
        rewardPanelWaits = false;
    } else {
        AnswerLater(std::move(request));
    }
}

void AdsManager::ListenToWrapper()
{
    // The wrapper outlives the scene: its listeners reach this manager through a Handle, and the
    // newest manager's replace those of an unloaded scene.
    AdmobBackground& wrapper = AdmobBackground::Instance();
    Handle<AdsManager> self(this);
    wrapper.RewardedEarned.RemoveAllListeners();
    wrapper.RewardedEarned.AddListener([self](RewardBasedVideoAd&, const Reward&) {
        if (AdsManager* manager = self.Get())
            manager->OnRewardEarned();
    });
    // Others hear the close too (the sound's hold): only this manager's own listener goes.
    if (AdmobBackground* before = listenedWrapper.Get())
        before->RewardedClosed.RemoveListener(closedListener);
    listenedWrapper = Handle<AdmobBackground>(wrapper);
    closedListener =
        wrapper.RewardedClosed.AddListener([self](RewardBasedVideoAd&, const AdEventArgs&) {
            if (AdsManager* manager = self.Get())
                manager->OnVideoClosed();
        });
}

void AdsManager::OnRewardEarned()
{
    std::shared_ptr<RewardRequest> asked = shown;
    if (!asked || asked->answered)
        return;
    // A closed video's grace ends with its reward; a playing one still answers its close.
    if (asked->videoClosed)
        shown.reset();
    GrantReward(*asked);
}

void AdsManager::OnVideoClosed()
{
    if (!shown || shown->videoClosed)
        return;
    shown->videoClosed = true;
    if (shown->answered)
        shown.reset();
    else
        StartRoutine(AnswerAfterGrace(shown));
    if (rewardPanelWaits) {
        rewardPanelWaits = false;
        ShowRewardPanel();
    }
}

bool AdsManager::VideoPlaying() const
{
    return shown && !shown->videoClosed;
}

bool AdsManager::InGrace() const
{
    return shown && shown->videoClosed && !shown->answered;
}

void AdsManager::AnswerLater(std::shared_ptr<RewardRequest> request)
{
    if (unshown)
        unshown->answered = true;
    unshown = std::move(request);
    StartRoutine(AnswerUnshown(unshown));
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
    // Under a video still on the screen the panel would go unseen, or show beside the
    // network's own words about the reward.
    if (VideoPlaying())
        rewardPanelWaits = showRewardPanel;
    else
        ShowRewardPanel();
    if (request.onReward)
        request.onReward();
}

void AdsManager::AnswerWithoutReward(RewardRequest& request, VideoPanelReason reason)
{
    request.answered = true;
    ShowVideoPanel(reason);
    if (request.onClosedWithoutReward)
        request.onClosedWithoutReward();
}

void AdsManager::ShowVideoPanel(VideoPanelReason reason)
{
    if (!showVideoPanel)
        return;
    Animator* panel = videoPanel.Get();
    if (panel == nullptr)
        return WarnOnce("showVideoPanel is on but videoPanel is not set");
    if (GameObject* text = closedEarlyText.Get())
        text->SetActive(reason == VideoPanelReason::ClosedEarly);
    if (GameObject* text = noVideoText.Get())
        text->SetActive(reason == VideoPanelReason::NoVideo);
    ShowMessage(*panel, rewardPanel);
    WireCloseButton(*panel);
}

void AdsManager::ShowRewardPanel()
{
    if (!showRewardPanel)
        return;
    if (Animator* panel = rewardPanel.Get())
        ShowMessage(*panel, videoPanel);
    else
        WarnOnce("showRewardPanel is on but rewardPanel is not set");
}

void AdsManager::ShowMessage(Animator& panel, const Handle<Animator>& other)
{
    if (other.Get() != &panel)
        TakeOff(other);
    ShowAnimatedPanel(panel);
}

void AdsManager::TakeOff(const Handle<Animator>& panel)
{
    Animator* shownBefore = panel.Get();
    if (shownBefore == nullptr || !shownBefore->GetGameObject().ActiveSelf())
        return;
    // A trigger left set would act at the panel's next showing.
    shownBefore->ResetTrigger(kShowTrigger);
    shownBefore->ResetTrigger(kHideTrigger);
    shownBefore->GetGameObject().SetActive(false);
}

Routine AdsManager::AnswerUnshown(std::weak_ptr<RewardRequest> request)
{
    // A frame later, so that the caller has finished what it does around the request.
    co_await NextFrame{};
    std::shared_ptr<RewardRequest> asked = request.lock();
    if (!asked || asked->answered)
        co_return;
    if (unshown == asked)
        unshown.reset();
    AnswerWithoutReward(*asked, VideoPanelReason::NoVideo);
}

Routine AdsManager::AnswerAfterGrace(std::weak_ptr<RewardRequest> request)
{
    co_await WaitForSecondsRealtime{kLateRewardGraceSeconds};
    std::shared_ptr<RewardRequest> asked = request.lock();
    if (!asked || asked->answered)
        co_return;
    // Off the screen first: the answer may ask for the next video at once.
    if (shown == asked)
        shown.reset();
    AnswerWithoutReward(*asked, VideoPanelReason::ClosedEarly);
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
    if (AdmobBackground* wrapper = listenedWrapper.Get())
        wrapper->RewardedClosed.RemoveListener(closedListener);
    rewardPanelWaits = false;
    for (std::shared_ptr<RewardRequest>* request : {&shown, &unshown}) {
        if (*request)
            (*request)->answered = true;
        request->reset();
    }
}

}  // namespace spinshot
