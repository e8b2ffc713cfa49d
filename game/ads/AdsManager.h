// The one door through which game code asks for ads: show an interstitial, show a rewarded video
// and hear of its reward, ask whether a video is ready. Callers use the class-level operations.
#pragma once

#include "engine/core/Handle.h"
#include "game/core/Singleton.h"

#include <functional>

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
    // video closes before its reward. A newer request replaces this one, and a request dies with
    // the scene that made it: callbacks must capture Handles, never raw pointers.
    static void ShowRewarded(std::function<void()> onReward,
                             std::function<void()> onClosedWithoutReward = {});

    void OnDestroy() override;
};

}  // namespace spinshot
