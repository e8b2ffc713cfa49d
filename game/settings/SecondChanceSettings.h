// What a designer tunes in the offer after a failed shot: the countdown's length, its texts (in
// Russian and English) and colours. GameSettings reads it from the "secondChance" section of
// content/game.json.
#pragma once

#include "engine/core/ContentFile.h"
#include "engine/render/Color.h"
#include "game/ui/LocElement.h"

namespace spinshot {

struct SecondChanceSettings
{
    float offerDuration = 1.5f;  // seconds of real time the continue stays on offer
    LocElement titleText{"", "Второй шанс!", "Second chance!"};
    LocElement continueText{"", "Продолжить", "Continue"};
    LocElement offerText{"", "Посмотри видео и сохрани попадания",
                         "Watch a video to keep your hits"};
    LocElement noOfferText{"", "Видео сейчас нет", "No video right now"};
    LocElement restartText{"", "Заново", "Restart"};
    Color dimColor{0.04f, 0.05f, 0.12f, 0.6f};  // over the game while the offer shows
    Color cardColor{0.15f, 0.16f, 0.27f, 0.96f};
    Color textColor{1.0f};
    Color ringColor{1.0f, 0.82f, 0.4f, 1.0f};       // the time still left
    Color ringTrackColor{1.0f, 1.0f, 1.0f, 0.16f};  // under it, the time used up
    Color continueColor{0.02f, 0.84f, 0.63f, 1.0f};
    Color restartColor{0.94f, 0.28f, 0.44f, 1.0f};

    // Reads the section's keys that are present; errors name the key and stay in `content`.
    static void Read(ContentFile& content, SecondChanceSettings& out);
};

}  // namespace spinshot
