// The preference table of a data folder as another program sees it, read with SQLite alone:
// the integrity check's verdict and every row in the form CommitReportingStore reports them
// ("int:5", "float:0.25", "string:<percent-encoded>"). The store's harnesses compare the two.
#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <map>
#include <string>

namespace spinshot {

using StoreRows = std::map<std::string, std::string>;  // encoded key -> kind:value

class StoreContents
{
public:
    // Opens dataDir/prefs.sqlite as the game's next start would (replaying a WAL left behind),
    // runs PRAGMA integrity_check and reads the table.
    static Result<StoreContents> Read(const std::filesystem::path& dataDir);

    // "ok", or what the integrity check found first.
    const std::string& Integrity() const { return integrity; }
    const StoreRows& Rows() const { return rows; }

    // Percent-encoding of space, '%', '=' and bytes outside printable ASCII, as in the reports.
    static std::string Encode(std::string_view text);
    // The int of an "int:" row, or the fallback when the key is absent or holds another kind.
    static int IntOf(const StoreRows& rows, const std::string& key, int fallback);

private:
    std::string integrity;
    StoreRows rows;
};

}  // namespace spinshot
