#include "engine/device/Language.h"

#include <cctype>
#include <string>

namespace spinshot {

Language LanguageFromCode(std::string_view code)
{
    std::string language;
    for (char letter : code) {
        if (letter == '_' || letter == '-' || letter == '.')
            break;
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    if (language.empty())
        return Language::Unknown;
    if (language == "en")
        return Language::English;
    if (language == "ru")
        return Language::Russian;
    if (language == "uk")
        return Language::Ukrainian;
    if (language == "be")
        return Language::Belarusian;
    return Language::Other;
}

}  // namespace spinshot
