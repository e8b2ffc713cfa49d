// The one door through which game code asks for ads: show an interstitial, show a rewarded video
// and hear of its reward, ask whether a video is ready. Callers use the class-level operations.
// It also tells the player how a request went, one message at a time and never under a video
// still on screen: the reward panel once a reward is granted and the video has closed, the
// video panel when a video closed before its end or none could be shown.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "game/core/Singleton.h"

#include <functional>
#include <memory>

namespace spinshot {

class AdmobBackground;
class Animator;
class GameObject;

class AdsManager final : public Singleton<AdsManager>
{
public:
    // Show videoPanel when a request ends without its reward: a video closed before its end,
    // or none shown. It waits for its child button named "Close" or the next message.
    bool showVideoPanel = false;
    Handle<Animator> videoPanel;
    // Under videoPanel, the words for either reason, of which the manager shows one: the video
    // must be watched to its end; no video can be shown right now. Either may be unset.
    Handle<GameObject> closedEarlyText;
    Handle<GameObject> noVideoText;
    // Show rewardPanel whenever a reward is granted, once the video is off the screen.
    bool showRewardPanel = false;
    Handle<Animator> rewardPanel;

    // Shows the wrapper's interstitial when one is loaded; otherwise nothing happens.
    static void ShowInterstitial();
    // Some ad SDKs tell of a video's reward only after its close. A video closed without its
    // reward keeps its request this many seconds of real time (game-time scaling does not
    // stretch it), so that a reward heard meanwhile still pays; long enough for a notification
    // a frame or two late, short enough that the player hardly waits for the answer.
    static constexpr float kLateRewardGraceSeconds = 0.5f;

    // A rewarded video is loaded and a request would show it right now: not while a closed
    // video waits out its grace.
    static bool IsRewardedReady();
    // Shows a loaded rewarded video and answers the request once: onReward when the reward is
    // earned, even while the video is still on the screen (a duplicated reward notification
    // pays once), or onClosedWithoutReward when the video closed and no reward came within
    // kLateRewardGraceSeconds (the next frame, when no video could be shown). A newer request
    // replaces this one unanswered and takes over a video still playing for it; while a closed
    // video waits out its grace nothing is shown, so that its late reward cannot pay another
    // request, and the newer request is answered as unshown. A request dies with the scene that
    // made it: callbacks must capture Handles, never raw pointers.
    static void ShowRewarded(std::function<void()> onReward,
                             std::function<void()> onClosedWithoutReward = {});

    // Sets the panel's object to scale (1.6, 0.5, 1), activates it and sets its "Show" trigger.
    void ShowAnimatedPanel(Animator& panel);

    // Drops its requests: nothing of this scene runs after it is unloaded, not even a late
    // reward of a video it showed.
    void OnDestroy() override;

private:
    struct RewardRequest
    {
        std::function<void()> onReward;
        std::function<void()> onClosedWithoutReward;
        bool answered = false;
        bool videoClosed = false;  // its video closed; until answered, the grace runs
    };

    void Request(std::function<void()> onReward, std::function<void()> onClosedWithoutReward);
    enum class VideoPanelReason
    {
        ClosedEarly,
        NoVideo
    };

    void ListenToWrapper();
    void OnRewardEarned();
    void OnVideoClosed();
    // A video shown for a request is on the screen: not closed yet.
    bool VideoPlaying() const;
    bool InGrace() const;
    void AnswerLater(std::shared_ptr<RewardRequest> request);
    void WireCloseButton(Animator& panel);
    void GrantReward(RewardRequest& request);
    void AnswerWithoutReward(RewardRequest& request, VideoPanelReason reason);
    void ShowVideoPanel(VideoPanelReason reason);
    void ShowRewardPanel();
    // Shows one panel and takes the other off the screen at once, so that no two messages ever
    // show together, not even while one fades.
    void ShowMessage(Animator& panel, const Handle<Animator>& other);
    // Off the screen at once, without its fade.
    void TakeOff(const Handle<Animator>& panel);
    Routine AnswerUnshown(std::weak_ptr<RewardRequest> request);
    Routine AnswerAfterGrace(std::weak_ptr<RewardRequest> request);
    // The panels are scene set-up: one warning per manager says what is missing.
    void WarnOnce(const char* problem);

    // The request the video on screen answers, kept after its close while its grace runs. The
    // routines hold requests weakly, so each lives only as long as this manager.
    std::shared_ptr<RewardRequest> shown;
    // This manager's listener of the wrapper's video close, once it has asked for a video.
    Handle<AdmobBackground> listenedWrapper;
    ListenerId closedListener = 0;
    // The latest request no video could be shown for, answered the next frame.
    std::shared_ptr<RewardRequest> unshown;
    // A reward was granted while its video was still on the screen: the reward panel shows at
    // the video's close.
    bool rewardPanelWaits = false;
    bool panelWarningLogged = false;
};

}  // namespace spinshot
