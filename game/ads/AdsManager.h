// The one door through which game code asks for ads: show an interstitial, show a rewarded video
// and hear of its reward, ask whether a video is ready. Callers use the class-level operations.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

#include <functional>
#include <memory>

namespace spinshot {

class Animator;

class AdsManager final : public Singleton<AdsManager>
{
public:
    bool showVideoPanel = false;   // show videoPanel at every rewarded-video request
    Handle<Animator> videoPanel;   // its object has a child button named "Close"
    bool showRewardPanel = false;  // show rewardPanel whenever a reward is granted
    Handle<Animator> rewardPanel;

    // Shows the wrapper's interstitial when one is loaded; otherwise nothing happens.
    static void ShowInterstitial();
    // A rewarded video is loaded right now.
    static bool IsRewardedReady();
    // Shows a loaded rewarded video and answers the request once: onReward when the reward is
    // earned (a duplicated reward notification pays once), or onClosedWithoutReward when the
    // video closes before its reward (the next frame, when no video could be shown). A newer
    // request replaces this one unanswered and takes over a video still playing for it; a
    // request dies with the scene that made it: callbacks must capture Handles, never raw
    // pointers.
    static void ShowRewarded(std::function<void()> onReward,
                             std::function<void()> onClosedWithoutReward = {});

    // Sets the panel's object to scale (1.6, 0.5, 1), activates it and sets its "Show" trigger.
    void ShowAnimatedPanel(Animator& panel);

    // Drops the pending request: nothing of this scene runs after it is unloaded.
    void OnDestroy() override;

private:
    struct RewardRequest
    {
        Handle<AdsManager> manager;
        std::function<void()> onReward;
        std::function<void()> onClosedWithoutReward;
        bool answered = false;
    };

    void Request(std::function<void()> onReward, std::function<void()> onClosedWithoutReward);
    void WireCloseButton(Animator& panel);
    void GrantReward(RewardRequest& request);
    void AnswerWithoutReward(RewardRequest& request);
    Routine AnswerUnshown(std::weak_ptr<RewardRequest> request);
    // The panels are scene set-up: one warning per manager says what is missing.
    void WarnOnce(const char* problem);

    // The wrapper's listeners hold it weakly, so it lives only as long as this manager.
    std::shared_ptr<RewardRequest> pending;
    bool videoShowing = false;  // shown for a request of this manager and not closed yet
    bool panelWarningLogged = false;
};

}  // namespace spinshot
