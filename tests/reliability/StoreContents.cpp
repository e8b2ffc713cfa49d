#include "tests/reliability/StoreContents.h"

#include "engine/prefs/SqlitePreferenceStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <charconv>
#include <memory>

namespace spinshot {

namespace {

struct Closer
{
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};

std::string Text(sqlite3_stmt* row, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text != nullptr
               ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
               : std::string();
}

// The row's value as the report writes it; a value of another SQL type than its kind is kept
// visible, so that it never equals a reported one.
std::string Encoded(sqlite3_stmt* row)
{
    std::string kind = Text(row, 1);
    int type = sqlite3_column_type(row, 2);
    if (kind == "int" && type == SQLITE_INTEGER)
        return fmt::format("int:{}", sqlite3_column_int64(row, 2));
    if (kind == "float" && type == SQLITE_FLOAT)
        return fmt::format("float:{}", static_cast<float>(sqlite3_column_double(row, 2)));
    if (kind == "string" && type == SQLITE_TEXT)
        return "string:" + StoreContents::Encode(Text(row, 2));
    return fmt::format("{}:(sql type {}) {}", kind, type, Text(row, 2));
}

}  // namespace

Result<StoreContents> StoreContents::Read(const std::filesystem::path& dataDir)
{
    std::filesystem::path file = dataDir / SqlitePreferenceStore::kFileName;
    if (!std::filesystem::exists(file))
        return Result<StoreContents>::Failure(fmt::format("{} does not exist", file.string()));
    sqlite3* opened = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, Closer> database(opened);
    if (code != SQLITE_OK)
        return Result<StoreContents>::Failure(
            fmt::format("{}: {}", file.string(), sqlite3_errstr(code)));

    auto query = [&](const char* sql, auto onRow) -> Result<bool> {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database.get(), sql, -1, &statement, nullptr) != SQLITE_OK)
            return Result<bool>::Failure(
                fmt::format("{}: {}: {}", file.string(), sql, sqlite3_errmsg(database.get())));
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW)
            onRow(statement);
        sqlite3_finalize(statement);
        if (step != SQLITE_DONE)
            return Result<bool>::Failure(
                fmt::format("{}: {}: {}", file.string(), sql, sqlite3_errmsg(database.get())));
        return true;
    };

    StoreContents contents;
    Result<bool> checked = query("PRAGMA integrity_check", [&](sqlite3_stmt* row) {
        if (contents.integrity.empty())
            contents.integrity = Text(row, 0);
    });
    if (!checked.Ok())
        return Result<StoreContents>::Failure(checked.Error());
    if (contents.integrity != "ok")
        return contents;
    Result<bool> read = query("SELECT key, type, value FROM prefs", [&](sqlite3_stmt* row) {
        contents.rows[Encode(Text(row, 0))] = Encoded(row);
    });
    if (!read.Ok())
        return Result<StoreContents>::Failure(read.Error());
    return contents;
}

std::string StoreContents::Encode(std::string_view text)
{
    std::string encoded;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7f || c == '%' || c == '=')
            encoded += fmt::format("%{:02X}", byte);
        else
            encoded += c;
    }
    return encoded;
}

int StoreContents::IntOf(const StoreRows& rows, const std::string& key, int fallback)
{
    auto found = rows.find(key);
    if (found == rows.end() || !found->second.starts_with("int:"))
        return fallback;
    int value = fallback;
    const std::string& text = found->second;
    std::from_chars(text.data() + 4, text.data() + text.size(), value);
    return value;
}

}  // namespace spinshot
