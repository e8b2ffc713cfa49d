// The level-complete panel's bar toward the next skin, under the card: the skin's card picture
// and a bar filled with the coins against its price, which opens the shop at that skin once
// full. The game scene's builder calls Build once the level-complete panel and the shop exist;
// it hands the bar to the UIController.
#pragma once

namespace spinshot {

class GameObject;
class World;
struct GameSettings;

class NextSkinStrip
{
public:
    static constexpr const char* kStripName = "NextSkin";
    static constexpr const char* kPictureName = "Picture";
    static constexpr const char* kLabelName = "Label";

    static void Build(World& world, GameObject& canvas, const GameSettings& settings);
};

}  // namespace spinshot
