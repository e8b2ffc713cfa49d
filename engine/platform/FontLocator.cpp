#include "engine/platform/FontLocator.h"

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>
#include <vector>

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

bool Covers(FcPattern* font, const std::vector<char32_t>& wanted)
{
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch)
        return false;
    for (char32_t codepoint : wanted)
        if (!FcCharSetHasChar(chars, static_cast<FcChar32>(codepoint)))
            return false;
    return true;
}

}  // namespace

Result<std::filesystem::path> FontLocator::Find(std::string_view family, std::string_view language)
{
    FontQuery query;
    query.family = family;
    query.language = language;
    query.package = "fonts-dejavu-core";
    Result<FoundFont> found = Find(query);
    if (!found.Ok())
        return Result<std::filesystem::path>::Failure(found.Error());
    return found.Value().file;
}

Result<FoundFont> FontLocator::Find(const FontQuery& query)
{
    const std::string what = fmt::format("font family '{}'", query.family);
    // A configuration of our own, destroyed afterwards, leaves no fontconfig state behind.
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config)
        return Result<FoundFont>::Failure(
            fmt::format("{}: fontconfig could not load its configuration", what));

    // Family and language go in as values, never parsed as a pattern string, so that a name
    // holding ':' or '-' cannot add properties.
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, Chars(query.family));
    if (!query.language.empty())
        FcPatternAddString(pattern.get(), FC_LANG, Chars(query.language));
    if (query.bold)
        FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    const std::vector<char32_t> wanted =
        query.mustCover.empty() ? std::vector<char32_t>{kCyrillic, kLatin} : query.mustCover;
    // Matches best first; the first that has every wanted character wins.
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
        FcFontSort(config.get(), pattern.get(), FcFalse, nullptr, &result));
    if (sorted) {
        for (int i = 0; i < sorted->nfont; ++i) {
            FcPattern* font = sorted->fonts[i];
            FcChar8* file = nullptr;
            if (!Covers(font, wanted) ||
                FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
                continue;
            FoundFont found{std::filesystem::path(reinterpret_cast<const char*>(file)), {}};
            FcChar8* matched = nullptr;
            if (FcPatternGetString(font, FC_FAMILY, 0, &matched) == FcResultMatch)
                found.family = reinterpret_cast<const char*>(matched);
            return found;
        }
    }
    std::string covering = query.mustCover.empty() ? "Cyrillic and Latin letters"
                                                   : "the characters the game draws with it";
    std::string install = query.package.empty() ? "" : fmt::format(" (install {})", query.package);
    return Result<FoundFont>::Failure(
        fmt::format("{}: no installed font covers {}{}", what, covering, install));
}

}  // namespace spinshot
