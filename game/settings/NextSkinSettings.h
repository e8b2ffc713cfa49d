// What a designer tunes in the level-complete panel's bar toward the next skin: its texts in
// Russian and English and its colours. GameSettings reads it from the "nextSkin" section of
// content/game.json.
#pragma once

#include "engine/core/ContentFile.h"
#include "engine/render/Color.h"
#include "game/ui/LocElement.h"

namespace spinshot {

struct NextSkinSettings
{
    static constexpr const char* kCoinsMark = "{0}";  // the coins the player has
    static constexpr const char* kPriceMark = "{1}";  // the skin's price

    LocElement progressText{"", "{0} / {1}", "{0} / {1}"};
    LocElement readyText{"", "Новый скин!", "New skin!"};  // once the coins cover the price
    Color stripColor{0.15f, 0.16f, 0.27f, 0.96f};
    Color trackColor{0.0f, 0.0f, 0.0f, 0.3f};
    Color fillColor{1.0f, 0.78f, 0.2f, 1.0f};
    Color readyColor{0.02f, 0.84f, 0.63f, 1.0f};  // the full bar, which opens the shop
    Color textColor{1.0f};
    Color textShadowColor{0.0f, 0.0f, 0.0f, 0.45f};

    // Reads the section's keys that are present; errors name the key and stay in `content`.
    static void Read(ContentFile& content, NextSkinSettings& out);
};

}  // namespace spinshot
