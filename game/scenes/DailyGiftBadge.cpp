#include "game/scenes/DailyGiftBadge.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/LevelCompletePanel.h"
#include "game/scenes/UiBuilder.h"
#include "game/settings/GameSettings.h"
#include "game/shop/DailyGift.h"
#include "game/ui/GiftChest.h"
#include "game/ui/UIController.h"

#include <cassert>
#include <string>

namespace spinshot {

namespace {

using UI = UiBuilder;

// Canvas units. The badge hangs over the level-complete card's top-right corner, clear of its
// stars and title; its parts are placed from the badge's top-left corner, y down.
constexpr glm::vec2 kPanelAnchor{0.5f, 0.4f};  // the card's title, as the panel places it
constexpr glm::vec2 kBadgeCentre{310.0f, -240.0f};
constexpr glm::vec2 kBadgeHalf{120.0f, 150.0f};
constexpr float kTitleHeight = 40.0f;
constexpr float kTitleSize = 34.0f;
constexpr glm::vec2 kMouth{120.0f, 190.0f};  // where the lid meets the body
constexpr glm::vec2 kBodyHalf{80.0f, 40.0f};
constexpr glm::vec2 kLidHalf{88.0f, 22.0f};
constexpr float kBandWidth = 16.0f;
constexpr float kBandInset = 30.0f;  // from each end of the body and the lid
constexpr glm::vec2 kLockHalf{13.0f, 17.0f};
// The light inside the chest, behind the lid and the body: it shows in the gap as the lid lifts.
constexpr glm::vec2 kGlowHalf{70.0f, 30.0f};
constexpr float kLidLiftUnits = 36.0f;
constexpr float kBurstSize = 200.0f;
constexpr float kBurstThickness = 10.0f;
constexpr int kSparkCount = 8;
constexpr float kSparkSize = 30.0f;
constexpr glm::vec2 kAmountCentre{120.0f, 75.0f};
constexpr glm::vec2 kAmountHalf{80.0f, 27.0f};
constexpr float kCoinSize = 38.0f;
constexpr float kAmountTextSize = 36.0f;
constexpr float kCorner = 12.0f;
constexpr const char* kSpark = "\u2726";  // ✦

RectTransform& Around(GameObject& object, glm::vec2 centre, glm::vec2 half)
{
    return UI::Place(object, {0.0f, 0.0f}, {0.0f, 0.0f}, centre - half, centre + half);
}

Image& Box(GameObject& parent, const char* name, glm::vec2 centre, glm::vec2 half,
           const Color& color)
{
    GameObject& object = UI::Child(parent, name);
    Around(object, centre, half);
    Image& image = UI::Shape(object, ImageShape::RoundedRectangle, color);
    image.cornerRadius = kCorner;
    return image;
}

// Two metal bands across a part of the chest, `half` its size.
void Bands(GameObject& part, glm::vec2 half, const Color& color)
{
    for (float x : {kBandInset, 2.0f * half.x - kBandInset - kBandWidth}) {
        GameObject& band = UI::Child(part, "Band");
        UI::Place(band, {0.0f, 0.0f}, {0.0f, 1.0f}, {x, 0.0f}, {x + kBandWidth, 0.0f});
        UI::Shape(band, ImageShape::Rectangle, color);
    }
}

}  // namespace

void DailyGiftBadge::Build(World& world, GameObject& canvas, const GameSettings& settings)
{
    const DailyGiftSettings& gift = settings.dailyGift;
    Transform* found = canvas.GetTransform().Find(LevelCompletePanel::kPanelName);
    UIController* controller = world.FindObjectOfType<UIController>();
    assert(
        found != nullptr && controller != nullptr &&
        "DailyGiftBadge::Build: GameButtons builds the level-complete panel and the UIController "
        "first");
    if (found == nullptr || controller == nullptr)
        return;

    GameObject& badge = UI::Child(found->GetGameObject(), kBadgeName);
    UI::Place(badge, kPanelAnchor, kPanelAnchor, kBadgeCentre - kBadgeHalf,
              kBadgeCentre + kBadgeHalf);
    GiftChest& chest = badge.AddComponent<GiftChest>();
    chest.badge = Handle<GameObject>(badge);
    chest.openSeconds = gift.openSeconds;

    GameObject& title = UI::Child(badge, "Title");
    UI::Place(title, {0.0f, 0.0f}, {1.0f, 0.0f}, {-40.0f, 0.0f}, {40.0f, kTitleHeight});
    Text& caption = UI::Label(title, gift.title, kTitleSize, gift.textColor);
    caption.font = FontFace::Display;
    caption.wordWrap = false;

    chest.lidLiftUnits = kLidLiftUnits;
    Image& glow = Box(badge, "Glow", kMouth - glm::vec2(0.0f, 0.5f * kGlowHalf.y), kGlowHalf,
                      gift.burstColor);
    glow.color.a = 1.0f;
    chest.glow = Handle<Graphic>(glow);
    GameObject& burst = UI::Child(badge, "Burst");
    Around(burst, kMouth, glm::vec2(0.5f * kBurstSize));
    Image& ring = UI::Shape(burst, ImageShape::Ring, gift.burstColor);
    ring.ringThickness = kBurstThickness;
    chest.burst = Handle<Graphic>(ring);
    for (int i = 0; i < kSparkCount; ++i) {
        GameObject& spark = UI::Child(badge, "Spark" + std::to_string(i));
        RectTransform& rect = Around(spark, kMouth, glm::vec2(0.5f * kSparkSize));
        UI::Shape(spark, ImageShape::Rectangle, gift.bandColor).sprite =
            std::string(Image::kGlyphSpritePrefix) + kSpark;
        chest.sparks.emplace_back(rect);
    }

    glm::vec2 bodyCentre = kMouth + glm::vec2(0.0f, kBodyHalf.y);
    GameObject& body = Box(badge, "Body", bodyCentre, kBodyHalf, gift.chestColor).GetGameObject();
    Bands(body, kBodyHalf, gift.bandColor);
    Box(badge, "Lock", kMouth + glm::vec2(0.0f, kLockHalf.y), kLockHalf, gift.bandColor);
    glm::vec2 lidCentre = kMouth - glm::vec2(0.0f, kLidHalf.y);
    GameObject& lid = Box(badge, kLidName, lidCentre, kLidHalf, gift.lidColor).GetGameObject();
    Bands(lid, kLidHalf, gift.bandColor);
    chest.lid = Handle<RectTransform>(*lid.GetComponent<RectTransform>());

    // The coins: a coin and "+N" on a pill above the open chest.
    Image& pill =
        Box(badge, kAmountName, kAmountCentre, kAmountHalf, settings.interface.panelColor);
    pill.cornerRadius = kAmountHalf.y;
    GameObject& amount = pill.GetGameObject();
    GameObject& coin = UI::Child(amount, "Coin");
    UI::Place(coin, {0.0f, 0.5f}, {0.0f, 0.5f}, {10.0f, -0.5f * kCoinSize},
              {10.0f + kCoinSize, 0.5f * kCoinSize});
    UI::Shape(coin, ImageShape::Circle, settings.coins.color);
    GameObject& number = UI::Child(amount, "Text");
    UI::Place(number, {0.0f, 0.0f}, {1.0f, 1.0f}, {18.0f + kCoinSize, 0.0f}, {-10.0f, 0.0f});
    Text& text = UI::Label(number, "", kAmountTextSize, gift.textColor);
    text.font = FontFace::Display;
    text.wordWrap = false;
    chest.amount = Handle<RectTransform>(*amount.GetComponent<RectTransform>());
    chest.amountText = Handle<Text>(text);

    GameObject& holder = world.CreateObject("DailyGift");
    DailyGift& daily = holder.AddComponent<DailyGift>();
    daily.coins = gift.coins;
    daily.chest = Handle<GiftChest>(chest);
    controller->dailyGift = Handle<DailyGift>(daily);
}

}  // namespace spinshot
