#include "game/scenes/GameButtons.h"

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
#include "game/scenes/CelebrationTemplate.h"
#include "game/scenes/CoinCounter.h"
#include "game/scenes/LevelCompletePanel.h"
#include "game/scenes/RecordsPanel.h"
#include "game/scenes/UiBuilder.h"
#include "game/settings/GameSettings.h"
#include "game/settings/InterfaceSettings.h"
#include "game/ui/BackToMenu.h"
#include "game/ui/PatternSwitch.h"
#include "game/ui/SoundSwitches.h"
#include "game/ui/UIController.h"

#include <memory>
#include <string>

namespace spinshot {

namespace {

using UI = UiBuilder;

// Canvas units (pixels of the 1080 x 1920 reference screen). The top corners hold the menu
// toggle and the restart; the dropped-down menu stays within the top 710 units (its buttons
// two to a row), so that on a landscape screen, whose canvas is about 1080 units high, it ends
// above the start overlay's two buttons. Those stand in the bottom corners, over the banner's
// strip, apart from the tank in the middle.
constexpr float kMargin = 32.0f;
constexpr float kButtonSize = 120.0f;
constexpr float kButtonGap = 24.0f;
constexpr float kIconSize = 64.0f;
constexpr float kShadowDrop = 7.0f;  // the disc under a button shows below it
// The restart stands under the coin counter.
constexpr float kRightColumnTop = CoinCounter::kMargin + CoinCounter::kIconSize + kButtonGap;
// The start overlay's shop and coins buttons.
constexpr float kStartButtonSize = 150.0f;
constexpr float kStartIconSize = 84.0f;
constexpr float kStartButtonBottomGap = 190.0f;
constexpr glm::vec2 kRewardLabelHalf{58.0f, 24.0f};
constexpr float kRewardLabelSize = 34.0f;
// The menu: a pill under the toggle holding its buttons two to a row.
constexpr float kMenuGap = 16.0f;
constexpr float kMenuPadding = 8.0f;
constexpr float kItemSize = 84.0f;
constexpr float kItemGap = 6.0f;
constexpr float kItemIconSize = 48.0f;
constexpr float kOffMarkSize = 36.0f;
// The paint patterns' switch says what it is on a pill to its right, as its icon alone cannot.
constexpr glm::vec2 kCaptionSize{230.0f, 60.0f};
constexpr float kCaptionGap = 14.0f;
constexpr float kCaptionTextSize = 34.0f;
constexpr float kMenuHiddenSlide = -40.0f;  // the hidden menu sits this far up, faded
constexpr const char* kMenuAlpha = "menuAlpha";
constexpr const char* kMenuSlide = "menuSlide";
// The panels' cards stay under 900 units tall, for landscape screens.
constexpr glm::vec2 kShopCardHalf{400.0f, 360.0f};
constexpr float kCardCorner = 56.0f;
constexpr float kTitleSize = 72.0f;
constexpr float kCloseSize = 96.0f;

// A square of `size` whose top-left corner is `corner` from the anchor, y down.
RectTransform& Square(GameObject& object, glm::vec2 anchor, glm::vec2 corner, float size)
{
    return UI::Place(object, anchor, anchor, corner, corner + size);
}

// A rect of `half` around `centre`, measured from the parent's centre.
RectTransform& Around(GameObject& object, glm::vec2 centre, glm::vec2 half)
{
    const glm::vec2 middle{0.5f, 0.5f};
    return UI::Place(object, middle, middle, centre - half, centre + half);
}

Image& Glyph(GameObject& parent, const char* name, const std::string& characters, float size,
             const Color& color)
{
    GameObject& icon = UI::Child(parent, name);
    Around(icon, {}, glm::vec2(0.5f * size));
    Image& image = UI::Shape(icon, ImageShape::Rectangle, color);
    image.sprite = "glyph:" + characters;
    return image;
}

// A button that squashes under a press, with its icon following the disc's press (the button
// tints only its own graphic).
Button& IconButton(GameObject& object, const std::string& icon, float iconSize, const Color& color,
                   const InterfaceSettings& ui)
{
    Button& button = UI::MakeButton(object, ImageShape::Circle, color);
    UI::PressEffect(Glyph(object, "Icon", icon, iconSize, ui.iconColor).GetGameObject(), button);
    UI::Squash(button, ui.press);
    return button;
}

// A round button with its icon and the soft disc under it; the disc comes first so that it
// draws below; the disc is named after the button, with "Shadow" after it.
Button& RoundButton(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 corner,
                    float size, float iconSize, const std::string& icon, const Color& color,
                    const InterfaceSettings& ui)
{
    GameObject& shadow = UI::Child(parent, std::string(name) + "Shadow");
    Square(shadow, anchor, corner + glm::vec2(0.0f, kShadowDrop), size);
    UI::Shape(shadow, ImageShape::Circle, ui.shadowColor);
    GameObject& object = UI::Child(parent, name);
    Square(object, anchor, corner, size);
    return IconButton(object, icon, iconSize, color, ui);
}

Curve Ease(float from, float to)
{
    return Curve({{0.0f, from, 0.0f, 0.0f}, {GameButtons::kMenuSlideSeconds, to, 0.0f, 0.0f}});
}

ClipRef MenuClip(const char* name, float alpha, float slide)
{
    auto clip = std::make_shared<AnimationClip>(name, GameButtons::kMenuSlideSeconds);
    clip->AnimateFloat(kMenuAlpha, Curve::Constant(alpha));
    clip->AnimateFloat(kMenuSlide, Curve::Constant(slide));
    return clip;
}

ClipRef MenuMove(const char* name, float fromAlpha, float toAlpha, float fromSlide, float toSlide)
{
    auto clip = std::make_shared<AnimationClip>(name, GameButtons::kMenuSlideSeconds);
    clip->AnimateFloat(kMenuAlpha, Ease(fromAlpha, toAlpha));
    clip->AnimateFloat(kMenuSlide, Ease(fromSlide, toSlide));
    return clip;
}

// The toggle's own Animator slides and fades the menu: "show" brings it out, "hide" puts it
// away, each also from halfway through the other.
void AnimateMenu(Animator& animator, PanelGroup& menu, RectTransform& menuRect)
{
    using B = GameButtons;
    animator.AddTrigger("show");
    animator.AddTrigger("hide");
    animator.AddState(B::kMenuHiddenState, MenuClip(B::kMenuHiddenState, 0.0f, kMenuHiddenSlide));
    animator.AddState(B::kMenuShowingState,
                      MenuMove(B::kMenuShowingState, 0.0f, 1.0f, kMenuHiddenSlide, 0.0f));
    animator.AddState(B::kMenuShownState, MenuClip(B::kMenuShownState, 1.0f, 0.0f));
    animator.AddState(B::kMenuHidingState,
                      MenuMove(B::kMenuHidingState, 1.0f, 0.0f, 0.0f, kMenuHiddenSlide));
    for (const char* from : {B::kMenuHiddenState, B::kMenuHidingState})
        animator.AddTransition({from, B::kMenuShowingState, {{"show"}}});
    for (const char* from : {B::kMenuShownState, B::kMenuShowingState})
        animator.AddTransition({from, B::kMenuHidingState, {{"hide"}}});
    animator.AddTransition({B::kMenuShowingState, B::kMenuShownState, {}, 1.0f});
    animator.AddTransition({B::kMenuHidingState, B::kMenuHiddenState, {}, 1.0f});

    Handle<PanelGroup> group(menu);
    animator.AddFloatTarget(kMenuAlpha, [group](float alpha) {
        if (!group)
            return;
        group->SetAlpha(alpha);
        // The switches take presses once the menu is mostly out, and a hidden menu lets
        // presses through to the firing surface.
        group->interactable = alpha > 0.5f;
        group->blocksRaycasts = alpha > 0.0f;
    });
    Handle<RectTransform> rect(menuRect);
    glm::vec2 shown = menuRect.AnchoredPosition();
    animator.AddFloatTarget(kMenuSlide, [rect, shown](float slide) {
        if (rect)
            rect->SetAnchoredPosition(shown + glm::vec2(0.0f, slide));
    });
}

constexpr int kMenuColumns = 2;

// The menu's buttons, two to a row, left to right and top to bottom.
glm::vec2 ItemCorner(int index)
{
    return {kMenuPadding + static_cast<float>(index % kMenuColumns) * (kItemSize + kItemGap),
            kMenuPadding + static_cast<float>(index / kMenuColumns) * (kItemSize + kItemGap)};
}

Button& MenuItem(GameObject& menu, const char* name, int index, const std::string& icon,
                 const InterfaceSettings& ui)
{
    GameObject& object = UI::Child(menu, name);
    Square(object, {0.0f, 0.0f}, ItemCorner(index), kItemSize);
    return IconButton(object, icon, kItemIconSize, ui.buttonColor, ui);
}

Button& Switch(GameObject& menu, const char* name, int index, const std::string& icon,
               const InterfaceSettings& ui, GameObject*& offMark)
{
    Button& button = MenuItem(menu, name, index, icon, ui);
    GameObject& mark = UI::Child(button.GetGameObject(), "Off");
    Square(mark, {1.0f, 0.0f}, {-kOffMarkSize, 0.0f}, kOffMarkSize);
    UI::Shape(mark, ImageShape::Circle, ui.rewardColor);
    Glyph(mark, "Icon", ui.icons.switchedOff, 0.6f * kOffMarkSize, ui.textColor);
    offMark = &mark;
    return button;
}

// The caption beside a menu item of the right column, outside the menu's pill, fading with the
// menu.
void Caption(GameObject& item, const LocElement& text, const InterfaceSettings& ui)
{
    GameObject& pill = UI::Child(item, "Caption");
    glm::vec2 corner{kItemSize + kMenuPadding + kCaptionGap, 0.5f * (kItemSize - kCaptionSize.y)};
    UI::Place(pill, {0.0f, 0.0f}, {0.0f, 0.0f}, corner, corner + kCaptionSize);
    UI::Shape(pill, ImageShape::RoundedRectangle, ui.panelColor).cornerRadius =
        0.5f * kCaptionSize.y;
    GameObject& label = UI::Child(pill, "Text");
    UI::Fill(label);
    UI::Label(label, text, kCaptionTextSize, ui.textColor).wordWrap = false;
}

// The toggle's menu, dropping down under it: the sound and music switches, the records (the
// spare button's crown) and the paint patterns switch, the rate and community links and the way
// home.
void BuildMenu(GameObject& root, UIController& controller, const InterfaceSettings& ui)
{
    const glm::vec2 topLeft{0.0f, 0.0f};
    GameObject& menu = UI::Child(root, GameButtons::kMenuName);
    constexpr int kItems = 7;
    constexpr int kRows = (kItems + kMenuColumns - 1) / kMenuColumns;
    float height = 2.0f * kMenuPadding + kRows * kItemSize + (kRows - 1) * kItemGap;
    float width = 2.0f * kMenuPadding + kMenuColumns * kItemSize + (kMenuColumns - 1) * kItemGap;
    // The first column stands under the toggle.
    float left = kMargin + 0.5f * (kButtonSize - kItemSize) - kMenuPadding;
    float top = kMargin + kButtonSize + kMenuGap;
    RectTransform& rect =
        UI::Place(menu, topLeft, topLeft, {left, top}, {left + width, top + height}, true);
    Image& pill = UI::Shape(menu, ImageShape::RoundedRectangle, ui.panelColor);
    pill.cornerRadius = 0.5f * kItemSize + kMenuPadding;
    PanelGroup& group = UI::HiddenGroup(menu);

    SoundSwitches& switches = menu.AddComponent<SoundSwitches>();
    GameObject* soundOff = nullptr;
    GameObject* musicOff = nullptr;
    switches.soundButton = Handle<Button>(
        Switch(menu, GameButtons::kSoundButtonName, 0, ui.icons.sound, ui, soundOff));
    switches.musicButton = Handle<Button>(
        Switch(menu, GameButtons::kMusicButtonName, 1, ui.icons.music, ui, musicOff));
    switches.soundOffMark = Handle<GameObject>(soundOff);
    switches.musicOffMark = Handle<GameObject>(musicOff);
    controller.spareButton =
        Handle<Button>(MenuItem(menu, GameButtons::kSpareButtonName, 2, ui.icons.spare, ui));
    PatternSwitch& patterns = menu.AddComponent<PatternSwitch>();
    GameObject* patternsOff = nullptr;
    Button& patternsButton =
        Switch(menu, GameButtons::kPatternsButtonName, 3, ui.icons.patterns, ui, patternsOff);
    Caption(patternsButton.GetGameObject(), ui.patternsText, ui);
    patterns.button = Handle<Button>(patternsButton);
    patterns.offMark = Handle<GameObject>(patternsOff);
    controller.firstLinkButton = Handle<Button>(
        MenuItem(menu, GameButtons::kFirstLinkButtonName, 4, ui.icons.firstLink, ui));
    controller.secondLinkButton = Handle<Button>(
        MenuItem(menu, GameButtons::kSecondLinkButtonName, 5, ui.icons.secondLink, ui));
    Button& home = MenuItem(menu, GameButtons::kHomeButtonName, 6, ui.icons.home, ui);
    home.GetGameObject().AddComponent<BackToMenu>();

    AnimateMenu(controller.menuToggleButton->GetGameObject().AddComponent<Animator>(), group, rect);
}

// The top corners: the menu toggle on the left, the restart under the coin counter on the
// right.
void BuildCorners(GameObject& root, UIController& controller, const InterfaceSettings& ui)
{
    controller.menuToggleButton = Handle<Button>(
        RoundButton(root, GameButtons::kMenuButtonName, {0.0f, 0.0f}, {kMargin, kMargin},
                    kButtonSize, kIconSize, ui.icons.menu, ui.buttonColor, ui));
    controller.restartButton =
        Handle<Button>(RoundButton(root, GameButtons::kRestartButtonName, {1.0f, 0.0f},
                                   {-kMargin - kButtonSize, kRightColumnTop}, kButtonSize,
                                   kIconSize, ui.icons.restart, ui.buttonColor, ui));
    BuildMenu(root, controller, ui);
}

// The start overlay's bottom corners: the shop on the left, coins for a video on the right,
// with "+50" on a pill across its lower edge. They go with the overlay at the first shot.
void BuildStartButtons(GameObject& start, UIController& controller, const InterfaceSettings& ui)
{
    float top = -kStartButtonBottomGap - kStartButtonSize;
    controller.shopButton = Handle<Button>(
        RoundButton(start, GameButtons::kShopButtonName, {0.0f, 1.0f}, {kMargin, top},
                    kStartButtonSize, kStartIconSize, ui.icons.shop, ui.buttonColor, ui));
    controller.rewardButton = Handle<Button>(RoundButton(
        start, GameButtons::kRewardButtonName, {1.0f, 1.0f}, {-kMargin - kStartButtonSize, top},
        kStartButtonSize, kStartIconSize, ui.icons.reward, ui.rewardColor, ui));

    GameObject& reward = controller.rewardButton->GetGameObject();
    GameObject& label = UI::Child(reward, "Amount");
    UI::Place(label, {0.5f, 1.0f}, {0.5f, 1.0f}, -kRewardLabelHalf, kRewardLabelHalf);
    UI::Shape(label, ImageShape::RoundedRectangle, ui.iconColor).cornerRadius = kRewardLabelHalf.y;
    GameObject& amount = UI::Child(label, "Text");
    UI::Fill(amount);
    UI::Label(amount, "+" + std::to_string(ui.rewardCoins), kRewardLabelSize, ui.textColor)
        .wordWrap = false;
}

Text& CardText(GameObject& card, const char* name, const LocElement& text, glm::vec2 centre,
               glm::vec2 half, float size, const Color& color)
{
    GameObject& object = UI::Child(card, name);
    Around(object, centre, half);
    return UI::Label(object, text, size, color);
}

// The shop's panel: a card with its title and a close button; ShopPanel fills it with the
// skins.
PanelGroup& BuildShop(GameObject& canvas, UIController& controller, const InterfaceSettings& ui)
{
    GameObject& panel = UI::DimPanel(canvas, GameButtons::kShopPanelName, ui.dimColor);
    PanelGroup& group = UI::HiddenGroup(panel);
    GameObject& card = UI::Child(panel, "Card");
    Around(card, {}, kShopCardHalf);
    UI::Shape(card, ImageShape::RoundedRectangle, ui.panelColor).cornerRadius = kCardCorner;
    CardText(card, "Title", ui.shopTitle, {0.0f, 60.0f - kShopCardHalf.y},
             {kShopCardHalf.x - 140.0f, 50.0f}, kTitleSize, ui.textColor);

    GameObject& close = UI::Child(card, GameButtons::kShopCloseButtonName);
    Square(close, {1.0f, 0.0f}, {-kCloseSize - 24.0f, 24.0f}, kCloseSize);
    Button& button = IconButton(close, ui.icons.close, 0.5f * kCloseSize, ui.buttonColor, ui);
    Handle<UIController> self(controller);
    button.onClick.AddSceneListener([self] {
        if (self)
            self->CloseShop();
    });
    return group;
}

}  // namespace

UIController& GameButtons::Build(World& world, GameObject& canvas, PanelGroup& startScreen,
                                 const InterfaceSettings& settings, const HudSettings& hud,
                                 const RecordsSettings& records)
{
    UIController& controller = world.CreateObject("UIController").AddComponent<UIController>();
    controller.fadeSpeed = settings.fadeSpeed;
    controller.rewardCoins = settings.rewardCoins;
    controller.firstLinkUrl = settings.firstLinkUrl;
    controller.secondLinkUrl = settings.secondLinkUrl;
    controller.startScreenGroup = Handle<PanelGroup>(startScreen);
    controller.celebrationEffect = world.GetTemplate(CelebrationTemplate::kName);

    GameObject& root = UI::Child(canvas, "GameButtons");
    UI::Fill(root);
    BuildCorners(root, controller, settings);
    BuildStartButtons(startScreen.GetGameObject(), controller, settings);
    RecordsPanel::Build(canvas, controller, settings, records);
    controller.levelCompleteGroup =
        Handle<PanelGroup>(LevelCompletePanel::Build(canvas, controller, settings, hud));
    // Over the level-complete panel, whose next skin's bar opens it.
    controller.shopGroup = Handle<PanelGroup>(BuildShop(canvas, controller, settings));
    return controller;
}

}  // namespace spinshot
