// The level-complete panel's bar toward the next skin: the coins the player has against the
// price of the cheapest skin not yet owned, with that skin's card picture beside it. Once the
// coins cover the price the bar is full and reads "New skin!", and a press on it opens the shop
// at that skin's card. Hidden when every skin is owned. UIController calls Show as the panel
// shows; from then on the bar follows the balance and the skins owned (a purchase in the shop
// opened from it moves it on to the next skin).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/render/TextureId.h"
#include "game/ui/LocElement.h"

#include <string>
#include <vector>

namespace spinshot {

class Button;
class Image;
class RawImage;
class ShopStage;
class Text;

class NextSkinBar final : public Component
{
public:
    struct Progress
    {
        int skin = -1;  // the cheapest skin not owned (the first of equal prices); -1: none left
        int price = 0;
        int coins = 0;  // the balance, never below 0

        bool Ready() const { return skin >= 0 && coins >= price; }
        // Of the bar that is full, 0 to 1.
        float Fraction() const;
        friend bool operator==(const Progress&, const Progress&) = default;
    };

    // `owned[i]` says whether skin i is owned; a skin missing from it counts as not owned.
    static Progress Compute(const std::vector<int>& prices, const std::vector<bool>& owned,
                            int coins);
    // The bar's text: the progress format with the coins and the price, or the ready text.
    static std::string LabelFor(const Progress& progress, const LocElement& progressText,
                                const LocElement& readyText, bool russian);

    std::vector<int> prices;   // of skin N at position N, as the shop has them
    Handle<GameObject> strip;  // the whole bar
    Handle<Button> button;     // on the strip; takes presses only when ready
    Handle<Image> fill;        // drawn up to the fraction
    Handle<Text> label;
    Handle<Text> labelShadow;             // the same text, under the label
    Handle<RawImage> picture;             // shows the skin's card picture
    TextureId firstPicture = kNoTexture;  // skin N's card picture is this + N
    Handle<ShopStage> stage;              // draws the card pictures outside the shop
    LocElement progressText;
    LocElement readyText;
    Color fillColor{1.0f};
    Color readyColor{1.0f};
    float fillPerSecond = 1.5f;  // how fast the drawn fill follows the fraction

    // The progress as the store and the balance stand now.
    Progress Measure() const;
    const Progress& Shown() const { return shown; }
    float FillShown() const { return fillShown; }

    void Show();

    // Hides the strip until Show, and wires its press to the shop.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Refresh();

    bool showing = false;
    Progress shown;
    float fillShown = 0.0f;
    bool shopWasOpen = false;
};

}  // namespace spinshot
