// Small helpers of the SQLite code under engine/prefs: a statement run row by row, and a text
// column read as bytes. Values from a file (names of its tables and indexes) are bound, never
// put into the SQL text.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace spinshot {

inline std::string ColumnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    int size = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Runs a statement, with ?1 bound to argument when the SQL has it, and hands each row to onRow;
// returns the SQLite result code (SQLITE_DONE when every row was read).
template <typename OnRow>
int Query(sqlite3* database, const char* sql, std::string_view argument, OnRow onRow)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK)
        return code;
    if (sqlite3_bind_parameter_count(statement) > 0) {
        const char* data = argument.data() != nullptr ? argument.data() : "";
        code =
            sqlite3_bind_text64(statement, 1, data, argument.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        if (code != SQLITE_OK) {
            sqlite3_finalize(statement);
            return code;
        }
    }
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        onRow(statement);
    sqlite3_finalize(statement);
    return code;
}

template <typename OnRow> int Query(sqlite3* database, const char* sql, OnRow onRow)
{
    return Query(database, sql, std::string_view(), onRow);
}

}  // namespace spinshot
