#include "game/settings/FontSettings.h"

#include "engine/core/ContentFile.h"

#include <string>
#include <utility>

namespace spinshot {

void FontSettings::Read(ContentFile& content, FontSettings& out)
{
    std::pair<const char*, FontChoice*> faces[] = {
        {"text", &out.text}, {"display", &out.display}, {"icons", &out.icons}};
    for (auto [name, face] : faces) {
        std::string key = std::string("fonts.") + name;
        content.Read(key + ".family", face->family);
        // An empty name would quietly take fontconfig's default font.
        if (face->family.empty())
            content.Fail(key + ".family", "a font family name");
        content.Read(key + ".bold", face->bold);
        content.Read(key + ".package", face->package);
    }
}

}  // namespace spinshot
