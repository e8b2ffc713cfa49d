#include "game/scenes/MenuScene.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/scenes/AdPanels.h"
#include "game/scenes/GameButtons.h"
#include "game/scenes/KeyNavigation.h"
#include "game/scenes/MenuBackdrop.h"
#include "game/scenes/PausePanel.h"
#include "game/scenes/UiBuilder.h"
#include "game/scenes/Utilities.h"
#include "game/settings/GameSettings.h"
#include "game/ui/BackToMenu.h"
#include "game/ui/FuncAnim.h"
#include "game/ui/LocalizationBase.h"
#include "game/ui/PrivacyPolicyOnStart.h"
#include "game/ui/Rate.h"
#include "game/ui/SocialLink.h"
#include "game/ui/StartMenu.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace spinshot {

namespace {

using UI = UiBuilder;
using M = MenuScene;

// Canvas units (pixels of the 1080 x 1920 reference screen), y down. A landscape screen's
// canvas is about 1080 units high, so everything from the title to the button row fits in
// that height; a portrait one spreads the same pieces over its extra height by the anchors.
constexpr glm::vec2 kTitleAnchor{0.5f, 0.16f};
constexpr glm::vec2 kTitleHalf{520.0f, 85.0f};
constexpr float kTitleSize = 170.0f;
constexpr float kTitleShadowDrop = 10.0f;
constexpr glm::vec2 kSubtitleCentre{0.0f, 125.0f};
constexpr glm::vec2 kSubtitleHalf{480.0f, 34.0f};
constexpr float kSubtitleSize = 48.0f;
constexpr glm::vec2 kPlayAnchor{0.5f, 0.55f};
constexpr float kPlaySize = 300.0f;
constexpr float kPlayIconSize = 150.0f;
constexpr float kPlayIconNudge = 12.0f;  // a triangle looks centred a little right of centre
constexpr float kPlayShadowDrop = 12.0f;
constexpr float kPulseSeconds = 1.4f;
constexpr float kPulseScale = 1.05f;
// The row of small buttons stands this far above the bottom edge, over the banner's strip.
constexpr float kRowBottomGap = 170.0f;
constexpr float kButtonSize = 120.0f;
constexpr float kButtonGap = 40.0f;
constexpr float kIconSize = 64.0f;
constexpr float kShadowDrop = 7.0f;
constexpr const char* kShadowSuffix = "Shadow";  // the disc under a button: its name + this
// Cards over the menu, kept under 900 units tall for landscape screens.
constexpr float kCardCorner = 56.0f;
constexpr float kCardTitleSize = 64.0f;
constexpr float kCardTextSize = 40.0f;
constexpr float kCardButtonTextSize = 48.0f;
constexpr float kCloseSize = 96.0f;
constexpr float kCloseInset = 20.0f;
// Wide enough that a card's dim covers any screen around it, however it is scaled.
constexpr float kDimReach = 4000.0f;
constexpr glm::vec2 kPopupHalf{380.0f, 290.0f};
constexpr float kPopupHiddenScale = 0.85f;
constexpr const char* kPopupAlpha = "alpha";
// Events at the start of the show and hide clips.
constexpr const char* kPopupOpening = "Opening";
constexpr const char* kPopupClosing = "Closing";
constexpr glm::vec2 kRateHalf{400.0f, 320.0f};
constexpr float kStarSize = 110.0f;
constexpr float kStarGap = 16.0f;
constexpr int kStarCount = 5;
constexpr glm::vec2 kConsentHalf{430.0f, 420.0f};

// A rect of `half` around `centre`, measured from the anchor point of the parent.
RectTransform& Around(GameObject& object, glm::vec2 anchor, glm::vec2 centre, glm::vec2 half)
{
    return UI::Place(object, anchor, anchor, centre - half, centre + half);
}

RectTransform& Middle(GameObject& object, glm::vec2 centre, glm::vec2 half)
{
    return Around(object, {0.5f, 0.5f}, centre, half);
}

Image& Glyph(GameObject& parent, const char* name, const std::string& characters, float size,
             const Color& color, glm::vec2 centre = {})
{
    GameObject& icon = UI::Child(parent, name);
    Middle(icon, centre, glm::vec2(0.5f * size));
    Image& image = UI::Shape(icon, ImageShape::Rectangle, color);
    image.sprite = std::string(Image::kGlyphSpritePrefix) + characters;
    return image;
}

Text& Caption(GameObject& parent, const char* name, const LocElement& text, glm::vec2 centre,
              glm::vec2 half, float size, const Color& color)
{
    GameObject& object = UI::Child(parent, name);
    Middle(object, centre, half);
    return UI::Label(object, text, size, color);
}

// A round button and the soft disc under it, the disc first so that it draws below; the disc
// is named after the button with kShadowSuffix, and HideRowButton hides the two together.
Button& RoundButton(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 centre,
                    float size, float drop, const Color& color, const Color& shadow)
{
    GameObject& disc = UI::Child(parent, std::string(name) + kShadowSuffix);
    Around(disc, anchor, centre + glm::vec2(0.0f, drop), glm::vec2(0.5f * size));
    UI::Shape(disc, ImageShape::Circle, shadow);
    GameObject& object = UI::Child(parent, name);
    Around(object, anchor, centre, glm::vec2(0.5f * size));
    return UI::MakeButton(object, ImageShape::Circle, color);
}

// A pill-shaped button with a caption that follows its press.
Button& PillButton(GameObject& parent, const char* name, glm::vec2 centre, glm::vec2 half,
                   const Color& color, const LocElement& text, float textSize,
                   const Color& textColor, const PressSettings& press)
{
    GameObject& object = UI::Child(parent, name);
    Middle(object, centre, half);
    Button& button = UI::MakeButton(object, ImageShape::RoundedRectangle, color);
    object.GetComponent<Image>()->cornerRadius = half.y;
    Text& label = Caption(object, "Text", text, {}, half, textSize, textColor);
    label.wordWrap = false;
    UI::PressEffect(label.GetGameObject(), button);
    UI::Squash(button, press);
    return button;
}

// The card's close cross in its top-right corner.
Button& CloseCross(GameObject& card, glm::vec2 cardHalf, const MenuSettings& menu,
                   const PressSettings& press)
{
    GameObject& close = UI::Child(card, M::kCloseButtonName);
    glm::vec2 centre{cardHalf.x - kCloseInset - 0.5f * kCloseSize,
                     -cardHalf.y + kCloseInset + 0.5f * kCloseSize};
    Middle(close, centre, glm::vec2(0.5f * kCloseSize));
    Button& button = UI::MakeButton(close, ImageShape::Circle, menu.buttonColor);
    UI::PressEffect(
        Glyph(close, "Icon", menu.icons.close, 0.5f * kCloseSize, menu.iconColor).GetGameObject(),
        button);
    UI::Squash(button, press);
    return button;
}

// A dim as wide as any screen around a card-sized object, and the card over it, as the
// object's first two children.
void CardBackdrop(GameObject& root, const Color& dim, const MenuSettings& menu)
{
    GameObject& shade = UI::Child(root, "Dim");
    // A raycast target: presses on the dim reach nothing of the menu below.
    UI::Place(shade, {0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec2(-kDimReach), glm::vec2(kDimReach), true);
    UI::Shape(shade, ImageShape::Rectangle, dim);
    GameObject& card = UI::Child(root, "Card");
    UI::Fill(card, true);
    UI::Shape(card, ImageShape::RoundedRectangle, menu.panelColor).cornerRadius = kCardCorner;
}

void BuildTitle(GameObject& canvas, const MenuSettings& menu)
{
    GameObject& title = UI::Child(canvas, "Title");
    Around(title, kTitleAnchor, {}, kTitleHalf);
    const LocElement& name = menu.title;
    // The game's name in the friendly display face, over its own shadow.
    for (auto [part, drop, color] : {std::tuple{"Shadow", kTitleShadowDrop, menu.titleShadowColor},
                                     std::tuple{"Text", 0.0f, menu.titleColor}}) {
        Text& text = Caption(title, part, name, {0.0f, drop}, kTitleHalf, kTitleSize, color);
        text.wordWrap = false;
        text.font = FontFace::Display;
    }
    Caption(title, "Subtitle", menu.subtitle, kSubtitleCentre, kSubtitleHalf, kSubtitleSize,
            menu.subtitleColor);
}

// The play button breathes gently, so the eye goes to it first.
void Pulse(GameObject& button)
{
    auto clip = std::make_shared<AnimationClip>("Pulse", kPulseSeconds, true);
    float half = 0.5f * kPulseSeconds;
    clip->Animate("", AnimatedProperty::Scale,
                  Curve({{0.0f, 1.0f, 0.0f, 0.0f},
                         {half, kPulseScale, 0.0f, 0.0f},
                         {kPulseSeconds, 1.0f, 0.0f, 0.0f}}));
    button.AddComponent<Animator>().AddState("Pulse", clip);
}

Button& BuildPlayButton(GameObject& canvas, const MenuSettings& menu, const PressSettings& press)
{
    Button& play = RoundButton(canvas, M::kPlayButtonName, kPlayAnchor, {}, kPlaySize,
                               kPlayShadowDrop, menu.playColor, menu.shadowColor);
    GameObject& object = play.GetGameObject();
    UI::PressEffect(Glyph(object, "Icon", menu.icons.play, kPlayIconSize, menu.textColor,
                          {kPlayIconNudge, 0.0f})
                        .GetGameObject(),
                    play);
    Pulse(object);
    // After the breathing, so that a press squashes what the breathing shows.
    UI::Squash(play, press);
    return play;
}

struct ButtonRow
{
    Button* rate = nullptr;
    Button* link = nullptr;
    Button* popup = nullptr;
    Button* firstPage = nullptr;
    Button* secondPage = nullptr;
};

// Centres the row's shown buttons, each with the disc under it; a button switched off leaves
// no gap.
void ArrangeRow(Transform& row)
{
    std::vector<RectTransform*> shown;
    for (int i = 0; i < row.ChildCount(); ++i) {
        GameObject& child = row.Child(i).GetGameObject();
        if (child.ActiveSelf() && child.GetComponent<Button>() != nullptr)
            shown.push_back(child.GetComponent<RectTransform>());
    }
    float width = static_cast<float>(shown.size()) * kButtonSize +
                  static_cast<float>(std::max<std::size_t>(shown.size(), 1) - 1) * kButtonGap;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        float centre =
            -0.5f * width + 0.5f * kButtonSize + static_cast<float>(k) * (kButtonSize + kButtonGap);
        RectTransform& button = *shown[k];
        button.SetAnchoredPosition({centre, button.AnchoredPosition().y});
        Transform* disc = row.Find(button.GetGameObject().name + std::string(kShadowSuffix));
        if (RectTransform* shadow =
                disc != nullptr ? disc->GetGameObject().GetComponent<RectTransform>() : nullptr)
            shadow->SetAnchoredPosition({centre, shadow->AnchoredPosition().y});
    }
}

// Switches a row button off together with the disc under it, and closes the row up.
void HideRowButton(GameObject& button)
{
    button.SetActive(false);
    Transform* row = button.GetTransform().Parent();
    if (row == nullptr)
        return;
    if (Transform* disc = row->Find(button.name + std::string(kShadowSuffix)))
        disc->GetGameObject().SetActive(false);
    ArrangeRow(*row);
}

ButtonRow BuildButtonRow(GameObject& canvas, const MenuSettings& menu, const PressSettings& press)
{
    GameObject& row = UI::Child(canvas, M::kButtonRowName);
    constexpr int kCount = 5;
    float width = kCount * kButtonSize + (kCount - 1) * kButtonGap;
    const glm::vec2 bottom{0.5f, 1.0f};
    UI::Place(row, bottom, bottom, {-0.5f * width, -kRowBottomGap - kButtonSize},
              {0.5f * width, -kRowBottomGap});
    const glm::vec2 middle{0.5f, 0.5f};
    auto add = [&](const char* name, const std::string& icon, const Color& color,
                   const Color& iconColor) {
        Button& button =
            RoundButton(row, name, middle, {}, kButtonSize, kShadowDrop, color, menu.shadowColor);
        UI::PressEffect(
            Glyph(button.GetGameObject(), "Icon", icon, kIconSize, iconColor).GetGameObject(),
            button);
        UI::Squash(button, press);
        return &button;
    };
    ButtonRow buttons;
    buttons.rate = add(M::kRateButtonName, menu.icons.rate, menu.buttonColor, menu.starColor);
    buttons.link = add(M::kLinkButtonName, menu.icons.link, menu.buttonColor, menu.iconColor);
    buttons.popup = add(M::kPopupButtonName, menu.icons.popup, menu.buttonColor, menu.iconColor);
    buttons.firstPage =
        add(M::kFirstPageButtonName, menu.icons.firstPage, menu.firstPageColor, menu.textColor);
    buttons.secondPage =
        add(M::kSecondPageButtonName, menu.icons.secondPage, menu.secondPageColor, menu.textColor);
    ArrangeRow(row.GetTransform());
    return buttons;
}

Curve Ease(float from, float to, float seconds)
{
    return Curve({{0.0f, from, 0.0f, 0.0f}, {seconds, to, 0.0f, 0.0f}});
}

// "Show" pops the popup in from a little smaller while it fades in; "Hide" fades it out and
// ends by switching its object off through FuncAnim. While hiding it takes no presses, so a
// second "Close" cannot leave a "Hide" waiting for the next showing.
void AnimatePopup(GameObject& popup, const MenuSettings& menu)
{
    PanelGroup& group = popup.AddComponent<PanelGroup>();
    group.SetAlpha(0.0f);
    popup.AddComponent<FuncAnim>();
    Animator& animator = popup.AddComponent<Animator>();
    animator.AddTrigger(StartMenu::kShowTrigger);
    animator.AddTrigger(StartMenu::kHideTrigger);
    Handle<PanelGroup> fade(group);
    animator.AddFloatTarget(kPopupAlpha, [fade](float alpha) {
        if (fade)
            fade->SetAlpha(alpha);
    });
    animator.AddEventHandler(kPopupClosing, [fade] {
        if (fade)
            fade->interactable = false;
    });
    animator.AddEventHandler(kPopupOpening, [fade] {
        if (fade)
            fade->interactable = true;
    });

    float show = menu.popupShowSeconds;
    auto showing = std::make_shared<AnimationClip>(M::kPopupShowingState, show);
    showing->Animate("", AnimatedProperty::Scale, Ease(kPopupHiddenScale, 1.0f, show));
    showing->AnimateFloat(kPopupAlpha, Ease(0.0f, 1.0f, show));
    showing->AddEvent(0.0f, kPopupOpening);
    auto shown = std::make_shared<AnimationClip>(M::kPopupShownState, 1.0f);
    shown->Animate("", AnimatedProperty::Scale, Curve::Constant(1.0f));
    shown->AnimateFloat(kPopupAlpha, Curve::Constant(1.0f));
    float hide = menu.popupHideSeconds;
    auto hiding = std::make_shared<AnimationClip>(M::kPopupHidingState, hide);
    hiding->AnimateFloat(kPopupAlpha, Ease(1.0f, 0.0f, hide));
    hiding->AddEvent(0.0f, kPopupClosing);
    hiding->AddEvent(hide, std::string(FuncAnim::kDisableSelf));

    animator.AddState(M::kPopupHiddenState, nullptr);
    animator.AddState(M::kPopupShowingState, showing);
    animator.AddState(M::kPopupShownState, shown);
    animator.AddState(M::kPopupHidingState, hiding);
    animator.AddTransition(
        {Animator::kAnyState, M::kPopupShowingState, {{StartMenu::kShowTrigger}}, {}, true});
    animator.AddTransition({M::kPopupShowingState, M::kPopupShownState, {}, 1.0f});
    for (const char* from : {M::kPopupShowingState, M::kPopupShownState})
        animator.AddTransition({from, M::kPopupHidingState, {{StartMenu::kHideTrigger}}});
}

// The popup's root is card-sized; "OK" and "Close" are its direct children, as StartMenu
// expects.
Animator& BuildPopup(GameObject& canvas, const MenuSettings& menu, const PressSettings& press)
{
    GameObject& popup = UI::Child(canvas, M::kPopupName);
    Middle(popup, {}, kPopupHalf);
    CardBackdrop(popup, menu.dimColor, menu);
    Caption(popup, "Title", menu.popupTitle, {0.0f, -190.0f}, {300.0f, 44.0f}, kCardTitleSize,
            menu.titleColor);
    Caption(popup, "Text", menu.popupText, {0.0f, -40.0f}, {320.0f, 90.0f}, kCardTextSize,
            menu.textColor);
    PillButton(popup, StartMenu::kOkName, {0.0f, 170.0f}, {200.0f, 64.0f}, menu.accentColor,
               menu.popupOk, kCardButtonTextSize, menu.textColor, press);
    // Named as StartMenu looks for it.
    static_assert(std::string_view(StartMenu::kCloseName) == M::kCloseButtonName);
    CloseCross(popup, kPopupHalf, menu, press);
    AnimatePopup(popup, menu);
    popup.SetActive(false);
    return *popup.GetComponent<Animator>();
}

// Children by position, as Rate reads them: the card, the star row, the submit button; then
// the close cross.
GameObject& BuildRatePrompt(GameObject& canvas, const MenuSettings& menu,
                            const PressSettings& press)
{
    GameObject& prompt = UI::Child(canvas, M::kRatePromptName);
    Middle(prompt, {}, kRateHalf);
    GameObject& backdrop = UI::Child(prompt, "Backdrop");
    UI::Fill(backdrop);
    CardBackdrop(backdrop, menu.dimColor, menu);
    Caption(backdrop, "Title", menu.rateTitle, {0.0f, -210.0f}, {300.0f, 44.0f}, kCardTitleSize,
            menu.titleColor);
    Caption(backdrop, "Text", menu.rateText, {0.0f, -120.0f}, {330.0f, 50.0f}, kCardTextSize,
            menu.textColor);

    GameObject& stars = UI::Child(prompt, "Stars");
    float width = kStarCount * kStarSize + (kStarCount - 1) * kStarGap;
    Middle(stars, {0.0f, 10.0f}, {0.5f * width, 0.5f * kStarSize});
    for (int i = 0; i < kStarCount; ++i) {
        GameObject& star = UI::Child(stars, "Star" + std::to_string(i));
        glm::vec2 corner{static_cast<float>(i) * (kStarSize + kStarGap), 0.0f};
        UI::Place(star, {0.0f, 0.0f}, {0.0f, 0.0f}, corner, corner + kStarSize);
        // Unlit stars are black and lit ones white, tinted to the star colour by the button.
        Button& button = UI::MakeButton(star, ImageShape::Rectangle, Color(0.0f, 0.0f, 0.0f, 1.0f));
        star.GetComponent<Image>()->sprite =
            std::string(Image::kGlyphSpritePrefix) + menu.icons.star;
        button.colors.normalColor = menu.starColor;
        button.colors.highlightedColor = menu.starColor;
        button.colors.pressedColor = 0.85f * menu.starColor;
        button.colors.pressedColor.a = 1.0f;
        Image& outline = Glyph(star, "Outline", menu.icons.starOutline, kStarSize, menu.starColor);
        outline.GetGameObject().GetComponent<RectTransform>()->raycastTarget = false;
    }

    Button& submit = PillButton(prompt, "Submit", {0.0f, 190.0f}, {220.0f, 64.0f}, menu.accentColor,
                                menu.rateSubmit, kCardButtonTextSize, menu.textColor, press);
    // Lit by the first star chosen.
    submit.interactable = false;
    Button& close = CloseCross(prompt, kRateHalf, menu, press);
    close.onClick.AddSceneListener([self = Handle<GameObject>(prompt)] {
        if (self)
            self->SetActive(false);
    });

    Rate& rate = prompt.AddComponent<Rate>();
    rate.storeUrl = menu.storeUrl;
    prompt.SetActive(false);
    return prompt;
}

void BuildConsent(GameObject& canvas, const MenuSettings& menu, const PressSettings& press)
{
    GameObject& panel = UI::Child(canvas, M::kConsentName);
    Middle(panel, {}, kConsentHalf);
    CardBackdrop(panel, menu.consentDimColor, menu);
    Caption(panel, "Title", menu.privacyTitle, {0.0f, -330.0f}, {360.0f, 44.0f}, kCardTitleSize,
            menu.titleColor);
    Caption(panel, "Text", menu.privacyText, {0.0f, -120.0f}, {370.0f, 150.0f}, kCardTextSize,
            menu.textColor);

    PrivacyPolicyOnStart& consent = panel.AddComponent<PrivacyPolicyOnStart>();
    consent.policyUrl = menu.policyUrl;
    // The policy is a link: its caption in the link colour on the card's own colour.
    consent.policyButton = Handle<Button>(
        PillButton(panel, M::kPolicyButtonName, {0.0f, 100.0f}, {340.0f, 44.0f}, menu.panelColor,
                   menu.privacyPolicy, kCardTextSize, menu.linkTextColor, press));
    consent.acceptButton = Handle<Button>(
        PillButton(panel, M::kAcceptButtonName, {0.0f, 230.0f}, {300.0f, 70.0f}, menu.accentColor,
                   menu.privacyAccept, kCardButtonTextSize, menu.textColor, press));
    consent.declineButton = Handle<Button>(
        PillButton(panel, M::kDeclineButtonName, {0.0f, 345.0f}, {200.0f, 40.0f}, menu.panelColor,
                   menu.privacyDecline, kCardTextSize, menu.declineColor, press));
}

void BuildScene(World& world, const GameSettings& settings, const MenuBackdrop::Assets& assets)
{
    const MenuSettings& menu = settings.menu;
    // First, so that its Awake claims the run (or gives way to the run's first store) before
    // the consent reads its flag.
    world.CreateObject("SaveManager").AddComponent<SaveManager>().keyPrefix =
        GameScene::kSaveKeyPrefix;
    world.CreateObject("LocalizationBase").AddComponent<LocalizationBase>().entries =
        settings.texts.Entries();

    MenuBackdrop::Build(world, assets, menu);

    GameObject& canvas = world.CreateObject("Canvas");
    UI::Fill(canvas);
    canvas.AddComponent<Canvas>();
    BuildTitle(canvas, menu);
    const PressSettings& press = settings.interface.press;
    Button& play = BuildPlayButton(canvas, menu, press);
    ButtonRow row = BuildButtonRow(canvas, menu, press);
    Animator& popup = BuildPopup(canvas, menu, press);
    GameObject& ratePrompt = BuildRatePrompt(canvas, menu, press);

    StartMenu& start = world.CreateObject("StartMenu").AddComponent<StartMenu>();
    start.playButton = Handle<Button>(play);
    start.gameSceneName = menu.gameSceneName;
    start.showInterstitialOnPlay = menu.showInterstitialOnPlay;
    start.linkButton = Handle<Button>(row.link);
    start.linkUrl = menu.linkUrl;
    start.popupButton = Handle<Button>(row.popup);
    start.popupPanel = Handle<Animator>(popup);
    start.popupLinkUrl = menu.popupLinkUrl;

    // The prompt shows once on a device, so its button goes with it, disc and all.
    if (Rate::WasShown())
        HideRowButton(row.rate->GetGameObject());
    row.rate->onClick.AddSceneListener(
        [prompt = Handle<GameObject>(ratePrompt), button = Handle<Button>(row.rate)] {
            if (prompt)
                prompt->SetActive(true);
            if (button)
                HideRowButton(button->GetGameObject());
        });

    SocialLink& social = world.CreateObject("SocialLink").AddComponent<SocialLink>();
    social.firstPageUrl = menu.firstPageUrl;
    social.firstPageButton = Handle<Button>(row.firstPage);
    social.secondPageUrl = menu.secondPageUrl;
    social.secondPageButton = Handle<Button>(row.secondPage);

    AdPanels::Add(world, canvas, settings.ads);
    Utilities::Build(world);
    // Last, over everything else of the menu.
    BuildConsent(canvas, menu, press);
    KeyNavigation::MarkMenuScene(canvas);
    PausePanel::Build(world, settings.pause);
}

}  // namespace

void MenuScene::Register(World& world, const GameSettings& settings)
{
    auto copy = std::make_shared<const GameSettings>(settings);
    std::shared_ptr<const MenuBackdrop::Assets> assets = MenuBackdrop::MakeAssets(settings.menu);
    world.RegisterScene(kSceneName, [copy, assets](World& w) { BuildScene(w, *copy, *assets); });
}

}  // namespace spinshot
