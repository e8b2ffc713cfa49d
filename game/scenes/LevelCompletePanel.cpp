#include "game/scenes/LevelCompletePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuilder.h"
#include "game/settings/GameSettings.h"
#include "game/settings/InterfaceSettings.h"
#include "game/ui/LevelSummary.h"
#include "game/ui/UIController.h"

namespace spinshot {

namespace {

using UI = UiBuilder;

// Canvas units, from the title's centre, which stays at 0.4 of the screen's height; the card
// stays under 900 units tall, for landscape screens.
constexpr glm::vec2 kAnchor{0.5f, 0.4f};
constexpr glm::vec2 kCardMin{-400.0f, -230.0f};
constexpr glm::vec2 kCardMax{400.0f, 350.0f};
constexpr float kCardCorner = 56.0f;
constexpr glm::vec2 kStarsCentre{0.0f, -130.0f};
constexpr glm::vec2 kStarsHalf{170.0f, 56.0f};
constexpr glm::vec2 kTitleHalf{370.0f, 40.0f};
constexpr float kTitleSize = 64.0f;
// The coins earned: a coin left of the middle and "+N" right of it, under the title.
constexpr glm::vec2 kCoinsCentre{0.0f, 100.0f};
constexpr glm::vec2 kCoinsHalf{220.0f, 40.0f};
constexpr float kCoinSize = 64.0f;
constexpr float kCoinRingInset = 7.0f;
constexpr float kCoinRingThickness = 5.0f;
constexpr Color kCoinRingTint{1.0f, 0.93f, 0.6f, 1.0f};
constexpr float kCoinsTextGap = 16.0f;
constexpr float kCoinsTextSize = 56.0f;
constexpr glm::vec2 kNextCentre{0.0f, 230.0f};
constexpr glm::vec2 kNextHalf{230.0f, 64.0f};
constexpr float kNextTextSize = 48.0f;

RectTransform& Around(GameObject& object, glm::vec2 centre, glm::vec2 half)
{
    return UI::Place(object, kAnchor, kAnchor, centre - half, centre + half);
}

Text& BuildCoins(GameObject& panel, const InterfaceSettings& ui, const HudSettings& hud)
{
    GameObject& row = UI::Child(panel, LevelCompletePanel::kCoinsName);
    Around(row, kCoinsCentre, kCoinsHalf);
    const glm::vec2 middle{0.5f, 0.5f};
    GameObject& coin = UI::Child(row, "Coin");
    UI::Place(coin, middle, middle, {-0.5f * kCoinsTextGap - kCoinSize, -0.5f * kCoinSize},
              {-0.5f * kCoinsTextGap, 0.5f * kCoinSize});
    UI::Shape(coin, ImageShape::Circle, ui.rewardColor);
    GameObject& ring = UI::Child(coin, "CoinRing");
    UI::Place(ring, {0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec2(kCoinRingInset),
              glm::vec2(-kCoinRingInset));
    UI::Shape(ring, ImageShape::Ring, kCoinRingTint).ringThickness = kCoinRingThickness;
    GameObject& amount = UI::Child(row, "Amount");
    UI::Place(amount, {0.5f, 0.0f}, {1.0f, 1.0f}, {0.5f * kCoinsTextGap, 0.0f}, {});
    Text& text = UI::Label(amount, "+0", kCoinsTextSize, hud.levelTextColor);
    text.horizontalAlignment = HorizontalAlignment::Left;
    text.wordWrap = false;
    return text;
}

}  // namespace

PanelGroup& LevelCompletePanel::Build(GameObject& canvas, UIController& controller,
                                      const InterfaceSettings& ui, const HudSettings& hud)
{
    // Over the whole screen and a raycast target, so nothing fires below it while it shows;
    // hidden until a fade brings it in.
    GameObject& panel = UI::DimPanel(canvas, kPanelName, ui.dimColor);
    PanelGroup& group = UI::HiddenGroup(panel);

    GameObject& card = UI::Child(panel, "Card");
    UI::Place(card, kAnchor, kAnchor, kCardMin, kCardMax);
    UI::Shape(card, ImageShape::RoundedRectangle, ui.panelColor).cornerRadius = kCardCorner;
    GameObject& stars = UI::Child(panel, "Stars");
    Around(stars, kStarsCentre, kStarsHalf);
    UI::Shape(stars, ImageShape::Rectangle, ui.rewardColor).sprite = "glyph:" + ui.icons.stars;

    // The title's text is set when the panel shows, with the level's number in it.
    GameObject& title = UI::Child(panel, kTitleName);
    Around(title, {}, kTitleHalf);
    LevelSummary& summary = panel.AddComponent<LevelSummary>();
    summary.title = Handle<Text>(UI::Label(title, "", kTitleSize, hud.levelTextColor));
    summary.titleText = hud.levelCompleteText;
    summary.coinsText = Handle<Text>(BuildCoins(panel, ui, hud));
    controller.levelSummary = Handle<LevelSummary>(summary);

    GameObject& next = UI::Child(panel, kNextLevelButtonName);
    Around(next, kNextCentre, kNextHalf);
    Button& button = UI::MakeButton(next, ImageShape::RoundedRectangle, ui.accentColor);
    next.GetComponent<Image>()->cornerRadius = kNextHalf.y;
    GameObject& label = UI::Child(next, "Text");
    UI::Fill(label);
    UI::Label(label, ui.nextLevelText, kNextTextSize, ui.textColor).wordWrap = false;
    UI::PressEffect(label, button);
    UI::Squash(button, ui.press);
    controller.nextLevelButton = Handle<Button>(button);
    return group;
}

}  // namespace spinshot
