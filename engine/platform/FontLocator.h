// Finds the font files the UI draws with, through fontconfig: the best installed match for a
// family name (and weight) that has the characters the caller needs, such as both Cyrillic and
// Latin letters for texts, or an icon font's symbols. Start-up calls it once per font face and
// opens the files with the TTF rasteriser.
#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace spinshot {

struct FontQuery
{
    std::string family;    // such as "DejaVu Sans"
    std::string language;  // such as "ru"; empty for none
    bool bold = false;
    // Every one of them must have a glyph in the font; empty asks for 'Я' and 'A'.
    std::vector<char32_t> mustCover;
    // Named in the message when nothing installed covers them, so a player knows what to add.
    std::string package;
};

struct FoundFont
{
    std::filesystem::path file;
    std::string family;  // the family fontconfig matched: another one when the asked is absent
};

class FontLocator
{
public:
    // The file of the best match for the family (such as "DejaVu Sans") and language (such as
    // "ru"; empty for none) that has glyphs for 'Я' and 'A'. Fails with a message naming the
    // family when no installed font covers both.
    [[nodiscard]] static Result<std::filesystem::path> Find(std::string_view family,
                                                            std::string_view language);
    // The best match for the query that covers its characters; fails with a message naming
    // the family and the package when none does.
    [[nodiscard]] static Result<FoundFont> Find(const FontQuery& query);
};

}  // namespace spinshot
