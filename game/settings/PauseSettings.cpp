#include "game/settings/PauseSettings.h"

#include "game/settings/TextTable.h"

#include <utility>

namespace spinshot {

void PauseSettings::Read(ContentFile& content, PauseSettings& out)
{
    std::pair<const char*, LocElement*> texts[] = {{"titleText", &out.titleText},
                                                   {"hintText", &out.hintText},
                                                   {"resumeText", &out.resumeText},
                                                   {"quitText", &out.quitText}};
    for (auto [name, text] : texts)
        TextTable::ReadText(content, std::string("pause.") + name, *text);
    std::pair<const char*, Color*> colors[] = {{"dimColor", &out.dimColor},
                                               {"cardColor", &out.cardColor},
                                               {"textColor", &out.textColor},
                                               {"resumeColor", &out.resumeColor},
                                               {"quitColor", &out.quitColor}};
    for (auto [name, color] : colors)
        content.ReadColor(std::string("pause.") + name, *color);
}

}  // namespace spinshot
