#include "engine/platform/FontLocator.h"

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

namespace spinshot {
namespace {

// The letters every text of the game needs: Russian and English.
constexpr FcChar32 kCyrillic = 0x042F;  // Я
constexpr FcChar32 kLatin = 'A';

struct ConfigDeleter
{
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter
{
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter
{
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

const FcChar8* Chars(const std::string& text)
{
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

bool CoversRussianAndEnglish(FcPattern* font)
{
    FcCharSet* chars = nullptr;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch &&
           FcCharSetHasChar(chars, kCyrillic) && FcCharSetHasChar(chars, kLatin);
}

}  // namespace

Result<std::filesystem::path> FontLocator::Find(std::string_view family, std::string_view language)
{
    const std::string familyName(family);
    const std::string what = fmt::format("font family '{}'", familyName);
    // A configuration of our own, destroyed afterwards, leaves no fontconfig state behind.
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config)
        return Result<std::filesystem::path>::Failure(
            fmt::format("{}: fontconfig could not load its configuration", what));

    // Family and language go in as values, never parsed as a pattern string, so that a name
    // holding ':' or '-' cannot add properties.
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, Chars(familyName));
    const std::string languageName(language);
    if (!languageName.empty())
        FcPatternAddString(pattern.get(), FC_LANG, Chars(languageName));
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    // Matches best first; the first that has both alphabets wins.
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
        FcFontSort(config.get(), pattern.get(), FcFalse, nullptr, &result));
    if (sorted) {
        for (int i = 0; i < sorted->nfont; ++i) {
            FcPattern* font = sorted->fonts[i];
            FcChar8* file = nullptr;
            if (CoversRussianAndEnglish(font) &&
                FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch)
                return std::filesystem::path(reinterpret_cast<const char*>(file));
        }
    }
    return Result<std::filesystem::path>::Failure(
        fmt::format("{}: no installed font covers Cyrillic and Latin letters (install "
                    "fonts-dejavu-core)",
                    what));
}

}  // namespace spinshot
