// The offer after a failed shot: watch a rewarded video to go on where the attempt stood, or
// restart the level. GameController::LoseRound calls Offer and listens to the two events.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/core/Singleton.h"

namespace spinshot {

class Button;
class Image;
class PanelGroup;

class SecondChance final : public Singleton<SecondChance>
{
public:
    Handle<Image> countdownRing;        // its fill shows the share of the countdown left
    Handle<Button> continueButton;      // asks for a rewarded video to continue
    Handle<GameObject> offerContent;    // shown while a video is ready; holds ring and button
    Handle<GameObject> noOfferContent;  // shown instead when no video is ready
    Handle<Button> restartButton;       // restarts the level
    float offerDuration = 1.5f;         // countdown length, seconds of real time

    Signal<> Continued;  // the reward was earned; the attempt goes on
    Signal<> TimedOut;   // the countdown ran out; the level restarts
    Signal<> Opened;     // Offer was called; raised before the fade starts

    // Fades the offer in on this object's panel group; the countdown runs only while a
    // rewarded video is ready.
    void Offer();
    // Stops the countdown and fades the offer out.
    void CloseOffer();
    // The continue button: shows the video and closes the offer at once. A video closed before
    // its reward opens the offer again, as a new failed shot would.
    void WatchForContinue();
    // The video's reward: raises Continued.
    void RaiseContinued();

    // Shown since the last Offer and not closed since.
    bool IsOffering() const { return offering; }
    // The offer is up, or its video has not answered yet (reward, or a close without one that
    // opens the offer again): the attempt is on hold, and no shot may leave.
    bool HoldsPlay() const { return offering || awaitingVideo; }
    bool IsCounting() const { return counting; }
    float TimeLeft() const { return timeLeft; }

    void Start() override;
    // Runs the countdown in real time, so a changed time scale does not slow or stop it; a
    // pause holds it.
    void Update() override;

private:
    PanelGroup* Group();

    float timeLeft = 0.0f;
    bool counting = false;
    bool offering = false;
    bool awaitingVideo = false;
    Routine fade;  // the panel's fade in or out, whichever was started last
    bool warnedNoGroup = false;
};

}  // namespace spinshot
