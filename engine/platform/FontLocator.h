// Finds the font file the UI draws its text with, through fontconfig: the best installed
// match for a family name that covers both Cyrillic and Latin. Start-up calls it once and
// opens the file with the TTF rasteriser.
#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string_view>

namespace spinshot {

class FontLocator
{
public:
    // The file of the best match for the family (such as "DejaVu Sans") and language (such as
    // "ru"; empty for none) that has glyphs for 'Я' and 'A'. Fails with a message naming the
    // family when no installed font covers both.
    [[nodiscard]] static Result<std::filesystem::path> Find(std::string_view family,
                                                            std::string_view language);
};

}  // namespace spinshot
