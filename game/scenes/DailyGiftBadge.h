// The daily gift's chest on the level-complete panel: a badge over the card's top-right corner
// with its caption, a chest whose lid flies open, a burst of light and sparks, and the coins it
// paid, all hidden until the day's first completed level pays it. The game scene's builder calls
// Build once the level-complete panel exists; it hands the gift to the UIController.
#pragma once

namespace spinshot {

class GameObject;
class World;
struct GameSettings;

class DailyGiftBadge
{
public:
    static constexpr const char* kBadgeName = "DailyGift";
    static constexpr const char* kLidName = "Lid";
    static constexpr const char* kAmountName = "Amount";

    static void Build(World& world, GameObject& canvas, const GameSettings& settings);
};

}  // namespace spinshot
