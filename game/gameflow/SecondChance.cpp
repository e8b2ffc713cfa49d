#include "game/gameflow/SecondChance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "game/ads/AdsManager.h"
#include "game/gameflow/GameController.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/UIController.h"

namespace spinshot {

namespace {

void SetActive(const Handle<GameObject>& object, bool active)
{
    if (object)
        object->SetActive(active);
}

}  // namespace

void SecondChance::Offer()
{
    awaitingVideo = false;
    // A video closed early answers after its grace, while the player may have won meanwhile.
    GameController& controller = GameController::Instance();
    if (controller.IsLevelComplete() || controller.BetweenStages())
        return;
    offering = true;
    controller.EndShotsInFlight();
    Opened.Invoke();
    if (PanelGroup* group = Group()) {
        // A fade still running the other way would fight this one over the opacity.
        fade = UIController::Instance().ShowPanel(*group);
        StartRoutine(fade);
    }
    bool videoReady = AdsManager::IsRewardedReady();
    SetActive(offerContent, videoReady);
    SetActive(noOfferContent, !videoReady);
    counting = videoReady;
    timeLeft = videoReady ? offerDuration : 0.0f;
    if (videoReady && countdownRing)
        countdownRing->fillAmount = 1.0f;
}

void SecondChance::CloseOffer()
{
    counting = false;
    offering = false;
    if (PanelGroup* group = Group()) {
        fade = UIController::Instance().HidePanel(*group);
        StartRoutine(fade);
    }
}

void SecondChance::WatchForContinue()
{
    Handle<SecondChance> self(this);
    if (!AdsManager::IsRewardedReady()) {
        // The video went away since the offer opened: rather than close on a request that can
        // only come back unwatched, the offer shows its other content at once.
        Offer();
        return;
    }
    awaitingVideo = true;
    AdsManager::ShowRewarded(
        [self] {
            if (self) {
                self->awaitingVideo = false;
                self->RaiseContinued();
            }
        },
        [self] {
            // Closing the video early does not forgive the failed shot.
            if (self)
                self->Offer();
        });
    CloseOffer();
}

void SecondChance::RaiseContinued()
{
    Continued.Invoke();
}

void SecondChance::Start()
{
    Handle<SecondChance> self(this);
    if (continueButton)
        continueButton->onClick.AddListener([self] {
            if (self)
                self->WatchForContinue();
        });
    if (restartButton)
        restartButton->onClick.AddListener([] { GameController::Instance().RestartLevel(); });
}

void SecondChance::Update()
{
    // The countdown runs in real time, but not while the player is away: a pause holds it.
    if (!counting || PauseMenu::IsPaused())
        return;
    if (timeLeft > 0.0f)
        timeLeft -= Time::UnscaledDeltaTime();
    if (timeLeft <= 0.0f) {
        TimedOut.Invoke();
        CloseOffer();
        return;
    }
    if (countdownRing)
        countdownRing->fillAmount = timeLeft / offerDuration;
}

PanelGroup* SecondChance::Group()
{
    PanelGroup* group = GetGameObject().GetComponent<PanelGroup>();
    if (group == nullptr && !warnedNoGroup) {
        warnedNoGroup = true;
        Log::Error("'{}' has no PanelGroup; the second-chance offer shows without fading",
                   GetGameObject().name);
    }
    return group;
}

}  // namespace spinshot
