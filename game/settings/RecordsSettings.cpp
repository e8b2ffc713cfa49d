#include "game/settings/RecordsSettings.h"

#include "game/settings/TextTable.h"

#include <fmt/format.h>

#include <string>
#include <utility>

namespace spinshot {

void RecordsSettings::Read(ContentFile& content, RecordsSettings& out)
{
    TextTable::ReadText(content, "records.title", out.title);
    TextTable::ReadText(content, "records.bestLevel", out.bestLevel);
    TextTable::ReadText(content, "records.accuracy", out.accuracy);
    TextTable::ReadText(content, "records.accuracyValue", out.accuracyValue);
    for (auto [field, text] : {std::pair{".en", &out.accuracyValue.engText},
                               std::pair{".ru", &out.accuracyValue.rusText}})
        if (content.Ok() && text->find(kNumberMark) == std::string::npos)
            content.Fail(std::string("records.accuracyValue") + field,
                         fmt::format("a text with {} where the per cent goes", kNumberMark));
    content.Read("records.noAccuracy", out.noAccuracy);
    std::pair<const char*, PluralText*> plurals[] = {{"levelsCompleted", &out.levelsCompleted},
                                                     {"shots", &out.shots},
                                                     {"hits", &out.hits},
                                                     {"bestStreak", &out.bestStreak},
                                                     {"cleanStages", &out.cleanStages},
                                                     {"playSeconds", &out.playSeconds},
                                                     {"playMinutes", &out.playMinutes},
                                                     {"playHours", &out.playHours}};
    for (auto [name, plural] : plurals)
        TextTable::ReadPlural(content, std::string("records.") + name, *plural);
    content.ReadColor("records.badgeColor", out.badgeColor);
    content.ReadColor("records.tileColor", out.tileColor);
    content.ReadColor("records.numberColor", out.numberColor);
    content.ReadColor("records.captionColor", out.captionColor);
}

}  // namespace spinshot
