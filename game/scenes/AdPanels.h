// The ads' part of the game scene: the run's ad wrapper, the two interstitial pacers, the
// analytics start, the hold of the game's sound under full-screen ads, and the ads manager with
// its animated video and reward panels. The game scene's builder calls Add once its screen
// exists.
#pragma once

#include <string>

namespace spinshot {

class AdsManager;
class Animator;
class GameObject;
class World;
struct AdsSceneSettings;

class AdPanels
{
public:
    static constexpr const char* kVideoPanelName = "VideoPanel";
    static constexpr const char* kRewardPanelName = "RewardPanel";
    static constexpr const char* kCloseButtonName = "Close";
    // The video panel's two texts, of which AdsManager shows one.
    static constexpr const char* kVideoTextName = "VideoText";
    static constexpr const char* kNoVideoTextName = "NoVideoText";
    static constexpr const char* kRewardTextName = "RewardText";
    // States of a panel's Animator.
    static constexpr const char* kHiddenState = "Hidden";
    static constexpr const char* kShowingState = "Showing";
    static constexpr const char* kShownState = "Shown";
    static constexpr const char* kHidingState = "Hiding";

    // Creates the objects; the panels go, hidden, as the last children of `canvas`, which gets
    // the AdMessageLayout that keeps them at the top of the screen, clear of the play. Copies
    // of the wrapper, the pacers and the sound's hold made by later loads of the scene remove
    // themselves.
    static AdsManager& Add(World& world, GameObject& canvas, const AdsSceneSettings& settings);

    // Each panel pops in from the scale AdsManager gives it and fades in at "Show", and fades
    // out and deactivates itself at "Hide". The video panel waits for its "Close" button or the
    // next message and keeps presses on it from the game; the reward panel hides itself after
    // rewardPanelSeconds and lets presses through.
    static Animator& BuildVideoPanel(GameObject& canvas, const AdsSceneSettings& settings);
    static Animator& BuildRewardPanel(GameObject& canvas, const AdsSceneSettings& settings);
};

}  // namespace spinshot
