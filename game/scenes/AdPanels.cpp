#include "game/scenes/AdPanels.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdAudioPause.h"
#include "game/ads/AdMessageLayout.h"
#include "game/ads/Ader.h"
#include "game/ads/AdmobBackground.h"
#include "game/ads/AdsBetweenScenes.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticsBackground.h"
#include "game/scenes/UiBuilder.h"
#include "game/settings/AdsSceneSettings.h"

#include <memory>
#include <utility>

namespace spinshot {

namespace {

using UI = UiBuilder;

constexpr const char* kShowTrigger = "Show";
constexpr const char* kHideTrigger = "Hide";
constexpr const char* kAlphaTarget = "alpha";
// The operation the hide clip ends with, as hide animations of the game's panels do.
constexpr const char* kDisableSelf = "DisableSelf";

// Canvas units. AdMessageLayout places the cards at the top of the screen, clear of the tank
// and of the tower's tiers in reach: play goes on under them.
constexpr glm::vec2 kTopCentre{0.5f, 0.0f};
constexpr glm::vec2 kVideoCardSize{600.0f, 250.0f};
constexpr glm::vec2 kRewardCardSize{560.0f, 112.0f};
constexpr float kCardCorner = 40.0f;
constexpr float kTextSize = 40.0f;
constexpr float kRewardTextSize = 52.0f;
constexpr glm::vec2 kCloseHalf{130.0f, 40.0f};
constexpr float kCloseTextSize = 36.0f;
constexpr float kHiddenScale = 0.85f;  // where the hide shrinks a panel to as it fades

// Eased from one value to another over the clip: flat tangents at both ends.
Curve Ease(float from, float to, float seconds)
{
    return Curve({{0.0f, from, 0.0f, 0.0f}, {seconds, to, 0.0f, 0.0f}});
}

ClipRef ShowClip(float seconds)
{
    // From the (1.6, 0.5) that AdsManager sets just before "Show", to full size.
    auto clip = std::make_shared<AnimationClip>(AdPanels::kShowingState, seconds);
    clip->Animate("", AnimatedProperty::ScaleX, Ease(1.6f, 1.0f, seconds));
    clip->Animate("", AnimatedProperty::ScaleY, Ease(0.5f, 1.0f, seconds));
    clip->AnimateFloat(kAlphaTarget, Ease(0.0f, 1.0f, seconds));
    return clip;
}

ClipRef ShownClip(float seconds)
{
    auto clip = std::make_shared<AnimationClip>(AdPanels::kShownState, seconds);
    clip->Animate("", AnimatedProperty::Scale, Curve::Constant(1.0f));
    clip->AnimateFloat(kAlphaTarget, Curve::Constant(1.0f));
    return clip;
}

ClipRef HideClip(float seconds)
{
    auto clip = std::make_shared<AnimationClip>(AdPanels::kHidingState, seconds);
    clip->Animate("", AnimatedProperty::Scale, Ease(1.0f, kHiddenScale, seconds));
    clip->AnimateFloat(kAlphaTarget, Ease(1.0f, 0.0f, seconds));
    clip->AddEvent(seconds, kDisableSelf);
    return clip;
}

// A hidden card under the canvas with the panel group its Animator fades. With holdSeconds
// above 0, a shown panel hides itself after that long. A card that takes presses keeps them
// from the firing surface under it; one that does not lets them through.
Animator& BuildPanel(GameObject& canvas, const char* name, glm::vec2 size,
                     const AdsSceneSettings& settings, float holdSeconds, bool takesPresses)
{
    GameObject& panel = UI::Child(canvas, name);
    UI::Place(panel, kTopCentre, kTopCentre, -0.5f * size, 0.5f * size, takesPresses);
    UI::Shape(panel, ImageShape::RoundedRectangle, settings.cardColor).cornerRadius = kCardCorner;
    PanelGroup& group = panel.AddComponent<PanelGroup>();
    group.SetAlpha(0.0f);
    group.blocksRaycasts = takesPresses;

    Animator& animator = panel.AddComponent<Animator>();
    animator.AddTrigger(kShowTrigger);
    animator.AddTrigger(kHideTrigger);
    animator.AddFloatTarget(kAlphaTarget, [fade = Handle<PanelGroup>(group)](float alpha) {
        if (PanelGroup* target = fade.Get())
            target->SetAlpha(alpha);
    });
    // A "Hide" set again while the panel was hiding would otherwise wait and hide its next
    // showing at once.
    animator.AddEventHandler(kDisableSelf, [self = Handle<Animator>(animator)] {
        if (Animator* hidden = self.Get()) {
            hidden->ResetTrigger(kHideTrigger);
            hidden->GetGameObject().SetActive(false);
        }
    });

    // While shown and waiting for its button, the panel rests on the last pose of "Shown".
    float shownSeconds = holdSeconds > 0.0f ? holdSeconds : 1.0f;
    animator.AddState(AdPanels::kHiddenState, nullptr);
    animator.AddState(AdPanels::kShowingState, ShowClip(settings.panelShowSeconds));
    animator.AddState(AdPanels::kShownState, ShownClip(shownSeconds));
    animator.AddState(AdPanels::kHidingState, HideClip(settings.panelHideSeconds));
    animator.AddTransition(
        {Animator::kAnyState, AdPanels::kShowingState, {{kShowTrigger}}, {}, true});
    animator.AddTransition({AdPanels::kShowingState, AdPanels::kShownState, {}, 1.0f});
    animator.AddTransition({Animator::kAnyState, AdPanels::kHidingState, {{kHideTrigger}}});
    if (holdSeconds > 0.0f)
        animator.AddTransition({AdPanels::kShownState, AdPanels::kHidingState, {}, 1.0f});

    panel.SetActive(false);
    return animator;
}

Text& CardText(GameObject& parent, const char* name, const LocElement& text, glm::vec2 anchorMin,
               glm::vec2 anchorMax, float size, const Color& color)
{
    GameObject& object = UI::Child(parent, name);
    UI::Place(object, anchorMin, anchorMax, {40.0f, 0.0f}, {-40.0f, 0.0f});
    return UI::Label(object, text, size, color);
}

}  // namespace

AdsManager& AdPanels::Add(World& world, GameObject& canvas, const AdsSceneSettings& settings)
{
    AdmobBackground& wrapper =
        world.CreateObject("AdmobBackground").AddComponent<AdmobBackground>();
    wrapper.appId = settings.network.appId;
    wrapper.adUnitIdInterstitial = settings.network.interstitialUnitId;
    wrapper.adUnitIdRewarded = settings.network.rewardedVideoUnitId;
    wrapper.adUnitIdBanner = settings.network.bannerUnitId;
    wrapper.showBanner = settings.showBanner;

    world.CreateObject("Ader").AddComponent<Ader>().interval = settings.interstitialIntervalSeconds;
    world.CreateObject("AdsBetweenScenes").AddComponent<AdsBetweenScenes>().scenesPerAd =
        settings.scenesPerInterstitial;
    world.CreateObject("AnalyticsBackground").AddComponent<AnalyticsBackground>();
    world.CreateObject("AdAudioPause").AddComponent<AdAudioPause>();

    AdsManager& manager = world.CreateObject("AdsManager").AddComponent<AdsManager>();
    manager.showVideoPanel = settings.showVideoPanel;
    Animator& videoPanel = BuildVideoPanel(canvas, settings);
    manager.videoPanel = Handle<Animator>(videoPanel);
    for (auto [name, text] : {std::pair{kVideoTextName, &manager.closedEarlyText},
                              std::pair{kNoVideoTextName, &manager.noVideoText}})
        if (Transform* found = videoPanel.GetTransform().Find(name))
            *text = Handle<GameObject>(found->GetGameObject());
    manager.showRewardPanel = settings.showRewardPanel;
    Animator& rewardPanel = BuildRewardPanel(canvas, settings);
    manager.rewardPanel = Handle<Animator>(rewardPanel);
    AdMessageLayout& layout = canvas.AddComponent<AdMessageLayout>();
    for (Animator* panel : {&videoPanel, &rewardPanel})
        layout.messages.emplace_back(panel->GetGameObject().GetComponent<RectTransform>());
    return manager;
}

Animator& AdPanels::BuildVideoPanel(GameObject& canvas, const AdsSceneSettings& settings)
{
    Animator& animator = BuildPanel(canvas, kVideoPanelName, kVideoCardSize, settings, 0.0f, true);
    GameObject& panel = animator.GetGameObject();
    // AdsManager shows the one that says why the panel is up.
    CardText(panel, kVideoTextName, settings.videoText, {0.0f, 0.0f}, {1.0f, 0.6f}, kTextSize,
             settings.textColor);
    CardText(panel, kNoVideoTextName, settings.noVideoText, {0.0f, 0.0f}, {1.0f, 0.6f}, kTextSize,
             settings.textColor)
        .GetGameObject()
        .SetActive(false);
    // AdsManager wires it when it shows the panel.
    GameObject& close = UI::Child(panel, kCloseButtonName);
    glm::vec2 bottom{0.5f, 0.76f};
    UI::Place(close, bottom, bottom, -kCloseHalf, kCloseHalf);
    UI::MakeButton(close, ImageShape::RoundedRectangle, settings.closeColor);
    close.GetComponent<Image>()->cornerRadius = kCloseHalf.y;
    GameObject& label = UI::Child(close, "CloseText");
    UI::Fill(label);
    UI::Label(label, settings.closeText, kCloseTextSize, settings.textColor);
    return animator;
}

Animator& AdPanels::BuildRewardPanel(GameObject& canvas, const AdsSceneSettings& settings)
{
    // Only words: a press on it fires, as play goes on under it.
    Animator& animator = BuildPanel(canvas, kRewardPanelName, kRewardCardSize, settings,
                                    settings.rewardPanelSeconds, false);
    CardText(animator.GetGameObject(), kRewardTextName, settings.rewardText, {0.0f, 0.0f},
             {1.0f, 1.0f}, kRewardTextSize, settings.rewardColor);
    return animator;
}

}  // namespace spinshot
