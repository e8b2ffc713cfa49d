// What a designer tunes in the pause overlay: its texts (in Russian and English) and colours.
// GameSettings reads it from the "pause" section of content/game.json.
#pragma once

#include "engine/core/ContentFile.h"
#include "engine/render/Color.h"
#include "game/ui/LocElement.h"

namespace spinshot {

struct PauseSettings
{
    LocElement titleText{"", "Пауза", "Paused"};
    LocElement hintText{"", "Нажми где угодно, чтобы продолжить", "Tap anywhere to go on"};
    LocElement resumeText{"", "Продолжить", "Resume"};
    LocElement quitText{"", "Выйти", "Quit"};
    Color dimColor{0.04f, 0.05f, 0.12f, 0.72f};  // over the whole screen while paused
    Color cardColor{0.15f, 0.16f, 0.27f, 0.97f};
    Color textColor{1.0f};
    Color resumeColor{0.02f, 0.84f, 0.63f, 1.0f};
    Color quitColor{0.94f, 0.28f, 0.44f, 1.0f};

    // Reads the section's keys that are present; errors name the key and stay in `content`.
    static void Read(ContentFile& content, PauseSettings& out);
};

}  // namespace spinshot
