// The game's texts in Russian and English, read from content/texts.json: the entries of the
// scenes' LocalizationBase and the two versions of every label the builders localise.
#pragma once

#include "engine/core/ContentFile.h"
#include "engine/core/Result.h"
#include "game/ui/LocElement.h"
#include "game/ui/PluralText.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace spinshot {

class TextTable
{
public:
    static constexpr const char* kFileName = "texts.json";

    // {"texts": [{"key": "Buy", "ru": "Купить", "en": "Buy"}, ...]}; every field a string,
    // keys not empty and not repeated, and no other fields.
    [[nodiscard]] static Result<TextTable> Load(const std::filesystem::path& file);
    [[nodiscard]] static Result<TextTable> Read(ContentFile& content);

    // A label's two versions in a settings file: {"en": "...", "ru": "..."}, both texts. An
    // absent key leaves `out` as it was.
    static void ReadText(ContentFile& content, std::string_view key, LocElement& out);
    // Words that follow a number, in every form of both languages:
    // {"en": ["hit", "hits"], "ru": ["попадание", "попадания", "попаданий"]} (English: one,
    // other; Russian: one, few, many). An absent key leaves `out` as it was.
    static void ReadPlural(ContentFile& content, std::string_view key, PluralText& out);

    const std::vector<LocElement>& Entries() const { return entries; }
    // The entry of a key a scene builder uses; a key missing from the file logs once and
    // gives empty texts.
    const LocElement& Entry(std::string_view key) const;

private:
    std::vector<LocElement> entries;
};

}  // namespace spinshot
