// What a designer tunes in the Records panel: its title, the caption of every record in Russian
// and English (the counted ones in their plural forms), the accuracy's format and the colours.
// GameSettings reads it from the "records" section of content/game.json; RecordsPanel builds
// from it.
#pragma once

#include "engine/core/ContentFile.h"
#include "engine/render/Color.h"
#include "game/ui/LocElement.h"
#include "game/ui/PluralText.h"

namespace spinshot {

struct RecordsSettings
{
    // Stands for the number in a format.
    static constexpr const char* kNumberMark = "{0}";

    LocElement title{"", "Рекорды", "Records"};
    LocElement bestLevel{"", "лучший уровень", "best level"};
    PluralText levelsCompleted{{"уровень пройден", "уровня пройдено", "уровней пройдено"},
                               {"level completed", "levels completed"}};
    PluralText shots{{"выстрел", "выстрела", "выстрелов"}, {"shot", "shots"}};
    PluralText hits{{"попадание", "попадания", "попаданий"}, {"hit", "hits"}};
    LocElement accuracy{"", "точность", "accuracy"};
    LocElement accuracyValue{"", "{0}%", "{0}%"};  // kNumberMark: the whole per cent
    std::string noAccuracy = "—";                  // before the first shot
    PluralText bestStreak{{"попадание подряд", "попадания подряд", "попаданий подряд"},
                          {"hit in a row", "hits in a row"}};
    PluralText cleanStages{{"этап без промаха", "этапа без промаха", "этапов без промаха"},
                           {"stage without a miss", "stages without a miss"}};
    // The time played in its largest whole unit: seconds under a minute, minutes under an hour,
    // hours from then on.
    PluralText playSeconds{{"секунда в игре", "секунды в игре", "секунд в игре"},
                           {"second played", "seconds played"}};
    PluralText playMinutes{{"минута в игре", "минуты в игре", "минут в игре"},
                           {"minute played", "minutes played"}};
    PluralText playHours{{"час в игре", "часа в игре", "часов в игре"},
                         {"hour played", "hours played"}};
    Color badgeColor{1.0f, 0.78f, 0.2f, 1.0f};  // the disc of the crown over the card
    Color tileColor{1.0f, 1.0f, 1.0f, 0.07f};
    Color numberColor{1.0f, 0.82f, 0.4f, 1.0f};
    Color captionColor{1.0f, 1.0f, 1.0f, 0.78f};

    // Reads the section's keys that are present; errors name the key and stay in `content`.
    static void Read(ContentFile& content, RecordsSettings& out);
};

}  // namespace spinshot
