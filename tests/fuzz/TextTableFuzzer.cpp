// Fuzz target: arbitrary bytes as content/texts.json, read by the loader the start-up uses. Any
// input may be refused, with a message naming the file; none may crash or hang it, and a table
// it accepts finds each of its keys.
#include "engine/core/ContentFile.h"
#include "game/settings/TextTable.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace spinshot;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Result<ContentFile> content = ContentFile::Parse(TextTable::kFileName, text);
    if (!content.Ok()) {
        fuzz::Check(content.Error().starts_with("texts.json: "), "a parse error names the file");
        return 0;
    }
    Result<TextTable> table = TextTable::Read(content.Value());
    if (!table.Ok()) {
        fuzz::Check(table.Error().starts_with("texts.json: key '"),
                    "a refused value names the file and the key");
        return 0;
    }
    fuzz::Check(!table.Value().Entries().empty(), "an accepted table has texts");
    for (const LocElement& entry : table.Value().Entries()) {
        fuzz::Check(!entry.key.empty(), "every text has a key");
        const LocElement& found = table.Value().Entry(entry.key);
        fuzz::Check(&found == &entry, "each key finds its own entry, keys being unique");
    }
    return 0;
}
