#include "game/scenes/CoinCounter.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuilder.h"
#include "game/settings/CoinSettings.h"

namespace spinshot {

namespace {

using UI = UiBuilder;

constexpr float kTextGap = 12.0f;  // between the number and the icon
constexpr float kRingInset = 6.0f;
constexpr float kRingThickness = 4.0f;
// The ring reads as the coin's embossed edge: a lighter gold on the disc.
constexpr Color kRingTint{1.0f, 0.93f, 0.6f, 1.0f};

}  // namespace

Text& CoinCounter::Build(GameObject& canvas, const CoinSettings& coins)
{
    const glm::vec2 topRight{1.0f, 0.0f};
    GameObject& counter = UI::Child(canvas, "CoinCounter");
    float width = kTextWidth + kTextGap + kIconSize;
    UI::Place(counter, topRight, topRight, {-kMargin - width, kMargin},
              {-kMargin, kMargin + kIconSize});

    GameObject& icon = UI::Child(counter, "CoinIcon");
    UI::Place(icon, {1.0f, 0.0f}, {1.0f, 1.0f}, {-kIconSize, 0.0f}, {0.0f, 0.0f});
    UI::Shape(icon, ImageShape::Circle, coins.color);
    GameObject& ring = UI::Child(icon, "CoinRing");
    UI::Place(ring, {0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec2(kRingInset), glm::vec2(-kRingInset));
    UI::Shape(ring, ImageShape::Ring, kRingTint).ringThickness = kRingThickness;

    GameObject& number = UI::Child(counter, "MoneyText");
    UI::Place(number, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {-(kIconSize + kTextGap), 0.0f});
    Text& text = UI::Label(number, "0", coins.counterTextSize, coins.counterTextColor);
    text.horizontalAlignment = HorizontalAlignment::Right;
    text.font = FontFace::Display;
    text.wordWrap = false;
    return text;
}

}  // namespace spinshot
