#include "engine/prefs/PrefsTableCheck.h"

#include "engine/prefs/SqliteQuery.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <optional>
#include <vector>

namespace spinshot {

namespace {

using Fit = PrefsTableCheck::Fit;
using Verdict = PrefsTableCheck::Verdict;

constexpr const char* kTable = "prefs";

std::string Uppercase(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool SameName(std::string_view name, std::string_view expected)
{
    return Uppercase(std::string(name)) == Uppercase(std::string(expected));
}

bool IsWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Where a quoted run that opens at `open` ends (one past its closing quote), a doubled quote
// standing for one; npos when it never closes.
std::size_t QuotedEnd(std::string_view text, std::size_t open, char close)
{
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] != close)
            continue;
        if (close != ']' && i + 1 < text.size() && text[i + 1] == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return std::string_view::npos;
}

// Whether the CREATE TABLE text holds the keyword CHECK outside names, strings and comments. A
// name spelled "check" in quotes is not one; a false alarm only costs a carry-over.
bool HasCheckConstraint(std::string_view sql)
{
    std::size_t i = 0;
    while (i < sql.size()) {
        char c = sql[i];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            std::size_t end = QuotedEnd(sql, i, c == '[' ? ']' : c);
            if (end == std::string_view::npos)
                return false;
            i = end;
        } else if (sql.substr(i, 2) == "--") {
            std::size_t end = sql.find('\n', i);
            i = end == std::string_view::npos ? sql.size() : end + 1;
        } else if (sql.substr(i, 2) == "/*") {
            std::size_t end = sql.find("*/", i + 2);
            i = end == std::string_view::npos ? sql.size() : end + 2;
        } else if (IsWordCharacter(c)) {
            std::size_t start = i;
            while (i < sql.size() && IsWordCharacter(sql[i]))
                ++i;
            if (SameName(sql.substr(start, i - start), "check"))
                return true;
        } else {
            ++i;
        }
    }
    return false;
}

// A default as table_xinfo spells it that is a constant SQLite stores as it is: a number, a
// string, a blob or a bare word (NULL, TRUE, CURRENT_TIME...). Anything else is an expression,
// which may fail when a row is added.
bool IsLiteralDefault(std::string_view text)
{
    if (text.empty())
        return false;
    if (text[0] == '\'' || text[0] == '"')
        return QuotedEnd(text, 0, text[0]) == text.size();
    if (text.size() >= 3 && (text[0] == 'x' || text[0] == 'X') && text[1] == '\'')
        return QuotedEnd(text, 1, '\'') == text.size();
    if (!IsDigit(text[0]) && text[0] != '.' && text[0] != '+' && text[0] != '-') {
        for (char c : text)
            if (!IsWordCharacter(c))
                return false;
        return true;
    }
    std::size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0;
    if (text.substr(i, 2) == "0x" || text.substr(i, 2) == "0X") {
        i += 2;
        std::size_t digits = 0;
        for (; i < text.size() && IsHexDigit(text[i]); ++i)
            ++digits;
        return digits > 0 && i == text.size();
    }
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && IsDigit(text[i]); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exponent = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            ++exponent;
        if (exponent == 0)
            return false;
    }
    return i == text.size();
}

// SQLite's affinity rules for a declared column type: only a column of BLOB affinity (no type,
// or BLOB) keeps an int, a float and a string as they were given.
bool KeepsValuesAsGiven(const std::string& declaredType, bool strict)
{
    std::string type = Uppercase(declaredType);
    if (strict)
        return type == "ANY";
    auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
    if (has("INT") || has("CHAR") || has("CLOB") || has("TEXT"))
        return false;
    return type.empty() || has("BLOB");
}

struct Column
{
    std::string name;
    std::string type;
    bool notNull = false;
    std::optional<std::string> defaultValue;
    int primaryKey = 0;  // position in the primary key, 0 when not part of it
    int hidden = 0;      // 2 and 3: a generated column
};

struct Index
{
    std::string name;
    bool unique = false;
    std::string origin;  // "pk" for the primary key's own index
    bool partial = false;
};

struct IndexColumn
{
    int columnNumber = 0;  // -2 for an expression
    std::string collation;
    bool key = false;
};

Verdict Failed(sqlite3* database, int code)
{
    return {PrefsTableCheck::IsContentError(code) ? Fit::Unreadable : Fit::Inaccessible,
            sqlite3_errmsg(database)};
}

// Why the prefs table would refuse or alter a write of the store; nothing when it would not.
std::optional<std::string> WriteProblem(sqlite3* database, const std::vector<Column>& columns,
                                        const std::string& tableSql, bool strict, int& code)
{
    for (const Column& column : columns) {
        if (SameName(column.name, "value")) {
            if (!KeepsValuesAsGiven(column.type, strict))
                return fmt::format("its value column is declared '{}'{}, which converts what is "
                                   "written",
                                   column.type, strict ? " in a STRICT table" : "");
            if (column.notNull)
                return std::string("its value column refuses NULL, which a NaN is stored as");
            continue;
        }
        if (SameName(column.name, "key") || SameName(column.name, "type"))
            continue;
        if (column.hidden == 2 || column.hidden == 3)
            return fmt::format("its column '{}' is computed when a row is written", column.name);
        bool noDefault = !column.defaultValue || SameName(*column.defaultValue, "null");
        if (column.notNull && noDefault)
            return fmt::format("its column '{}' needs a value the game does not write",
                               column.name);
        if (column.defaultValue && !IsLiteralDefault(*column.defaultValue))
            return fmt::format("its column '{}' has a default computed when a row is written",
                               column.name);
        if (strict && !noDefault && !SameName(column.type, "any"))
            return fmt::format("its column '{}' of a STRICT table has a default that may not fit",
                               column.name);
    }
    if (HasCheckConstraint(tableSql))
        return std::string("its prefs table has a CHECK constraint, which can refuse writes");

    std::vector<Index> indexes;
    code = Query(database, "SELECT name, \"unique\", origin, partial FROM pragma_index_list(?1)",
                 kTable, [&](sqlite3_stmt* row) {
                     indexes.push_back({ColumnText(row, 0), sqlite3_column_int(row, 1) != 0,
                                        ColumnText(row, 2), sqlite3_column_int(row, 3) != 0});
                 });
    if (code != SQLITE_DONE)
        return std::nullopt;
    bool keyIndexFound = false;
    for (const Index& index : indexes) {
        std::vector<IndexColumn> indexColumns;
        code = Query(database, "SELECT cid, coll, key FROM pragma_index_xinfo(?1)", index.name,
                     [&](sqlite3_stmt* row) {
                         indexColumns.push_back({sqlite3_column_int(row, 0), ColumnText(row, 1),
                                                 sqlite3_column_int(row, 2) != 0});
                     });
        if (code != SQLITE_DONE)
            return std::nullopt;
        if (index.origin == "pk") {
            keyIndexFound = true;
            for (const IndexColumn& column : indexColumns)
                if (column.key && !SameName(column.collation, "binary"))
                    return fmt::format("its key column compares keys by '{}', which merges keys "
                                       "the game keeps apart",
                                       column.collation);
            continue;
        }
        if (index.unique)
            return fmt::format("its unique index '{}' can refuse writes", index.name);
        if (index.partial)
            return fmt::format("its partial index '{}' computes a condition at every write",
                               index.name);
        for (const IndexColumn& column : indexColumns)
            if (column.key && column.columnNumber < 0)
                return fmt::format("its index '{}' computes an expression at every write",
                                   index.name);
    }
    if (!keyIndexFound)
        return std::string("its key column has no unique index");
    return std::nullopt;
}

}  // namespace

bool PrefsTableCheck::IsContentError(int code)
{
    // A damaged record can claim a size that no allocation gives: SQLite then answers "out of
    // memory" or "too big" for a file of a few pages, and would again at every start.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
    case SQLITE_ERROR:
    case SQLITE_NOMEM:
    case SQLITE_TOOBIG:
        return true;
    default:
        return false;
    }
}

PrefsTableCheck::Verdict PrefsTableCheck::Check(sqlite3* database)
{
    // The full check, not quick_check: an index that has lost rows passes the quick one, and
    // every write to such a key would then add a row that reads never find.
    std::vector<std::string> integrity;
    int code = Query(database, "PRAGMA integrity_check",
                     [&](sqlite3_stmt* row) { integrity.push_back(ColumnText(row, 0)); });
    if (code != SQLITE_DONE)
        return Failed(database, code);
    if (integrity.size() != 1 || integrity[0] != "ok")
        return {Fit::Unreadable,
                fmt::format("integrity check failed: {}",
                            integrity.empty() ? std::string("no answer") : integrity[0])};

    int objectCount = 0;
    bool triggerOrView = false;
    std::optional<std::string> prefsType;
    std::string tableSql;
    code = Query(database, "SELECT type, name, sql FROM sqlite_master", [&](sqlite3_stmt* row) {
        ++objectCount;
        std::string type = ColumnText(row, 0);
        if (type == "trigger" || type == "view")
            triggerOrView = true;
        if (SameName(ColumnText(row, 1), kTable)) {
            prefsType = type;
            tableSql = ColumnText(row, 2);
        }
    });
    if (code != SQLITE_DONE)
        return Failed(database, code);
    if (objectCount == 0)
        return {};
    if (triggerOrView)
        return {Fit::Unreadable, "it holds a trigger or a view, which could change or drop writes"};
    if (!prefsType)
        return {Fit::Unreadable, "it holds other tables but no prefs table"};
    if (*prefsType != "table")
        return {Fit::Unreadable,
                fmt::format("its prefs is not a table but of type '{}'", *prefsType)};

    bool strict = false;
    code = Query(database, "SELECT strict FROM pragma_table_list(?1) WHERE schema = 'main'", kTable,
                 [&](sqlite3_stmt* row) { strict = sqlite3_column_int(row, 0) != 0; });
    if (code != SQLITE_DONE)
        return Failed(database, code);
    std::vector<Column> columns;
    code = Query(
        database,
        "SELECT name, type, \"notnull\", dflt_value, pk, hidden "
        "FROM pragma_table_xinfo(?1)",
        kTable, [&](sqlite3_stmt* row) {
            Column column{
                ColumnText(row, 0), ColumnText(row, 1),         sqlite3_column_int(row, 2) != 0,
                std::nullopt,       sqlite3_column_int(row, 4), sqlite3_column_int(row, 5)};
            if (sqlite3_column_type(row, 3) != SQLITE_NULL)
                column.defaultValue = ColumnText(row, 3);
            columns.push_back(std::move(column));
        });
    if (code != SQLITE_DONE)
        return Failed(database, code);
    const Column* key = nullptr;
    const Column* type = nullptr;
    const Column* value = nullptr;
    int primaryKeyColumns = 0;
    for (const Column& column : columns) {
        if (column.primaryKey > 0)
            ++primaryKeyColumns;
        if (SameName(column.name, "key"))
            key = &column;
        else if (SameName(column.name, "type"))
            type = &column;
        else if (SameName(column.name, "value"))
            value = &column;
    }
    bool expected = key != nullptr && type != nullptr && value != nullptr &&
                    SameName(key->type, "text") && key->primaryKey == 1 && primaryKeyColumns == 1 &&
                    SameName(type->type, "text");
    if (!expected)
        return {Fit::Unreadable,
                "its prefs table has no (key TEXT PRIMARY KEY, type TEXT, value) columns"};

    std::optional<std::string> problem = WriteProblem(database, columns, tableSql, strict, code);
    if (problem)
        return {Fit::CarryOver, *problem};
    if (code != SQLITE_DONE)
        return Failed(database, code);
    return {};
}

}  // namespace spinshot
