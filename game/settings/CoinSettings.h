// What a designer tunes about coins in the game scene: how many stand on the road and what they
// give, the bonus run of levels 4, 8..., their look and the balance in the HUD. GameSettings
// reads it from the "coins" section of content/game.json.
#pragma once

#include "engine/render/Color.h"

namespace spinshot {

class ContentFile;

struct CoinSettings
{
    int perPiece = 3;        // coins on the road from one stage point to the next
    int value = 2;           // coins one road pickup gives
    int bonusCount = 6;      // extra coins laid ahead of the tank at stage ends of levels 4, 8...
    int bonusValue = 5;      // coins one bonus pickup gives
    float spinSpeed = 3.0f;  // a pickup turns 10 x this degrees per second
    Color color{1.0f, 0.78f, 0.16f, 1.0f};
    float counterTextSize = 44.0f;  // canvas units
    Color counterTextColor{1.0f};

    // Fills `out` from the "coins" keys that the file sets; a bad value is recorded in
    // `content` with its key.
    static void Read(ContentFile& content, CoinSettings& out);
};

}  // namespace spinshot
