#include "game/settings/NextSkinSettings.h"

#include "game/settings/TextTable.h"

#include <fmt/format.h>

#include <string>
#include <utility>

namespace spinshot {

void NextSkinSettings::Read(ContentFile& content, NextSkinSettings& out)
{
    TextTable::ReadText(content, "nextSkin.progressText", out.progressText);
    for (auto [field, text] :
         {std::pair{".en", &out.progressText.engText}, std::pair{".ru", &out.progressText.rusText}})
        for (const char* mark : {kCoinsMark, kPriceMark})
            if (content.Ok() && text->find(mark) == std::string::npos)
                content.Fail(std::string("nextSkin.progressText") + field,
                             fmt::format("a text with {} for the coins and {} for the price",
                                         kCoinsMark, kPriceMark));
    TextTable::ReadText(content, "nextSkin.readyText", out.readyText);
    content.ReadColor("nextSkin.stripColor", out.stripColor);
    content.ReadColor("nextSkin.trackColor", out.trackColor);
    content.ReadColor("nextSkin.fillColor", out.fillColor);
    content.ReadColor("nextSkin.readyColor", out.readyColor);
    content.ReadColor("nextSkin.textColor", out.textColor);
    content.ReadColor("nextSkin.textShadowColor", out.textShadowColor);
}

}  // namespace spinshot
