#include "game/settings/TextTable.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <set>
#include <string>

namespace spinshot {

Result<TextTable> TextTable::Load(const std::filesystem::path& file)
{
    // Unlike settings, texts have no code defaults to fall back on.
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return Result<TextTable>::Failure(
            fmt::format("{}: missing: the game's texts cannot be shown", file.string()));
    Result<ContentFile> content = ContentFile::Load(file);
    if (!content.Ok())
        return Result<TextTable>::Failure(content.Error());
    return Read(content.Value());
}

Result<TextTable> TextTable::Read(ContentFile& content)
{
    TextTable table;
    std::size_t count = content.ArraySize("texts");
    if (count == 0)
        content.Fail("texts", "a list of texts, each {\"key\", \"ru\", \"en\"}");
    std::set<std::string, std::less<>> keys;
    for (std::size_t i = 0; i < count && content.Ok(); ++i) {
        std::string prefix = fmt::format("texts.{}.", i);
        LocElement entry;
        for (auto [field, out] : {std::pair{"key", &entry.key}, std::pair{"ru", &entry.rusText},
                                  std::pair{"en", &entry.engText}}) {
            if (!content.Has(prefix + field))
                content.Fail(prefix + field, "a text");
            content.Read(prefix + field, *out);
        }
        if (content.Ok() && entry.key.empty())
            content.Fail(prefix + "key", "a key that is not empty");
        if (content.Ok() && !keys.emplace(entry.key).second)
            content.Fail(prefix + "key",
                         fmt::format("a key used once, but \"{}\" is repeated", entry.key));
        table.entries.push_back(std::move(entry));
    }
    content.RejectUnknownKeys();
    if (!content.Ok())
        return Result<TextTable>::Failure(content.Error());
    return table;
}

void TextTable::ReadText(ContentFile& content, std::string_view key, LocElement& out)
{
    if (!content.Has(key))
        return;
    const std::string prefix(key);
    LocElement read = out;
    for (auto [field, text] : {std::pair{".en", &read.engText}, std::pair{".ru", &read.rusText}}) {
        if (!content.Has(prefix + field))
            return content.Fail(key,
                                "a text in both languages: {\"en\": \"...\", \"ru\": \"...\"}");
        content.Read(prefix + field, *text);
    }
    if (content.Ok())
        out = std::move(read);
}

void TextTable::ReadPlural(ContentFile& content, std::string_view key, PluralText& out)
{
    if (!content.Has(key))
        return;
    const std::string prefix(key);
    constexpr const char* kExpected = "the words in every form: {\"en\": [one, other], \"ru\": "
                                      "[one, few, many]}";
    if (content.ArraySize(prefix + ".en") != out.engForms.size() ||
        content.ArraySize(prefix + ".ru") != out.rusForms.size())
        return content.Fail(key, kExpected);
    PluralText read = out;
    for (std::size_t i = 0; i < read.engForms.size(); ++i)
        content.Read(prefix + ".en." + std::to_string(i), read.engForms[i]);
    for (std::size_t i = 0; i < read.rusForms.size(); ++i)
        content.Read(prefix + ".ru." + std::to_string(i), read.rusForms[i]);
    if (content.Ok())
        out = std::move(read);
}

const LocElement& TextTable::Entry(std::string_view key) const
{
    for (const LocElement& entry : entries)
        if (entry.key == key)
            return entry;
    static std::set<std::string, std::less<>> warned;
    if (warned.emplace(key).second)
        Log::Warning("{} has no text \"{}\"", kFileName, key);
    static const LocElement kEmpty;
    return kEmpty;
}

}  // namespace spinshot
