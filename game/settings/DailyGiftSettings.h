// What a designer tunes in the daily gift that the day's first completed level opens: the coins
// it pays, its caption in Russian and English, the chest's colours and how long it takes to
// open. GameSettings reads it from the "dailyGift" section of content/game.json.
#pragma once

#include "engine/core/ContentFile.h"
#include "engine/render/Color.h"
#include "game/ui/LocElement.h"

namespace spinshot {

struct DailyGiftSettings
{
    int coins = 25;
    LocElement title{"", "Подарок дня!", "Daily gift!"};
    float openSeconds = 0.9f;  // game seconds from the chest's pop to its lid standing open
    Color chestColor{0.71f, 0.42f, 0.2f, 1.0f};
    Color lidColor{0.82f, 0.5f, 0.24f, 1.0f};
    Color bandColor{1.0f, 0.78f, 0.2f, 1.0f};   // the metal bands and the lock
    Color burstColor{1.0f, 0.9f, 0.5f, 0.85f};  // the rays that burst out as it opens
    Color textColor{1.0f};

    // Reads the section's keys that are present; errors name the key and stay in `content`.
    static void Read(ContentFile& content, DailyGiftSettings& out);
};

}  // namespace spinshot
