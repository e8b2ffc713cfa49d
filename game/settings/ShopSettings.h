// What a designer tunes about the shop: each skin's silhouette and colours, its price and the
// backdrop of its card's picture, and the shop panel's colours. GameSettings reads it from the
// "shop" section of content/game.json; the three lists hold one entry per skin, in card order.
#pragma once

#include "engine/render/Color.h"
#include "game/art/TankShape.h"

#include <string>
#include <vector>

namespace spinshot {

class ContentFile;
struct TankSettings;

struct TankSkinLook
{
    TankShape shape = TankShape::Classic;
    Color hullColor{0.36f, 0.55f, 0.35f, 1.0f};  // hull, turret and guns
    Color trackColor{0.18f, 0.2f, 0.22f, 1.0f};  // tracks and wheels
    Color detailColor{0.24f, 0.42f, 0.25f, 1.0f};
};

// A purchase's celebration: sparks that burst from the preview as it pops.
struct ShopCelebrationSettings
{
    static constexpr int kMaxSparks = 200;

    std::vector<Color> colors = DefaultColors();  // the sparks take them in turn
    int sparks = 32;
    float seconds = 0.9f;    // real time of the burst
    float popScale = 1.12f;  // the preview's largest scale

    static std::vector<Color> DefaultColors();
};

struct ShopSettings
{
    static constexpr int kMaxPrice = 1000000;

    std::vector<TankSkinLook> models = DefaultModels();
    std::vector<int> prices{0, 60, 120, 200, 300, 450, 650, 900, 1500};  // coins
    std::vector<Color> pictures = DefaultPictures();                     // behind each card's tank
    float turnSpeed = 2.0f;                       // the preview turns 10 x this degrees/s
    Color stageColor{0.22f, 0.24f, 0.38f, 1.0f};  // behind the preview's tank
    Color frameColor{1.0f, 1.0f, 1.0f, 0.92f};    // round each card's picture
    Color balanceColor{0.0f, 0.0f, 0.0f, 0.28f};  // the pill holding the balance
    Color priceTagColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color priceTextColor{0.2f, 0.22f, 0.3f, 1.0f};
    Color buttonColor{0.02f, 0.84f, 0.63f, 1.0f};
    Color buttonTextColor{1.0f};
    std::string ownedMark = "\u2713";                // ✓ on the cards of owned skins
    Color ownedMarkColor{0.2f, 0.22f, 0.3f, 1.0f};   // the mark's disc on a skin owned
    Color equippedColor{0.02f, 0.84f, 0.63f, 1.0f};  // its disc and the card's frame when worn
    ShopCelebrationSettings celebration;

    // Fills `out` from the "shop" keys the file sets. A skin listed without its own hull or
    // track colour wears the tank section's. Lists of different lengths, an empty list and a
    // negative price are errors recorded in `content` with their key.
    static void Read(ContentFile& content, const TankSettings& tank, ShopSettings& out);

    static std::vector<TankSkinLook> DefaultModels();
    static std::vector<Color> DefaultPictures();
};

}  // namespace spinshot
