#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <ctime>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

namespace spinshot {

namespace {

constexpr const char* kIntKind = "int";
constexpr const char* kFloatKind = "float";
constexpr const char* kStringKind = "string";

// SQLite keeps these beside the database; a copy moved aside must take them along, and a stale
// one left behind would be replayed into the fresh database.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

// Resets a statement when a use of it ends, so that it can run again and drops its bindings,
// which point into the caller's strings.
class StatementUse
{
public:
    explicit StatementUse(sqlite3_stmt* used) : statement(used) {}
    ~StatementUse()
    {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement;
};

int BindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    // An empty view may carry no pointer, and SQLite binds a null pointer as NULL, not as "".
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    int size = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

std::string Lowercase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Errors that say the bytes of the file are not a database of ours, as opposed to errors of
// access (permissions, locks, I/O) after which the file must be left where it is. A damaged
// record can claim a size that no allocation gives: SQLite then answers "out of memory" or "too
// big" for a file of a few pages, and would again at every start.
bool IsContentError(int code)
{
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

// Runs a statement and hands each row to onRow; returns the SQLite result code (SQLITE_DONE
// when every row was read).
template <typename OnRow> int Query(sqlite3* database, const char* sql, OnRow onRow)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK)
        return code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        onRow(statement);
    sqlite3_finalize(statement);
    return code;
}

struct Problem
{
    std::string text;         // empty when there is none
    bool unreadable = false;  // the file's content is at fault, not the access to it
};

Problem SqliteProblem(sqlite3* database, int code)
{
    return {sqlite3_errmsg(database), IsContentError(code)};
}

// No problem when the file holds the prefs table as we write it, or nothing yet.
Problem CheckContent(sqlite3* database)
{
    // The full check, not quick_check: a primary-key index that has lost rows passes the quick
    // one, and every write to such a key would then add a row that reads never find.
    std::vector<std::string> integrity;
    int code = Query(database, "PRAGMA integrity_check",
                     [&](sqlite3_stmt* row) { integrity.push_back(ColumnText(row, 0)); });
    if (code != SQLITE_DONE)
        return SqliteProblem(database, code);
    if (integrity.size() != 1 || integrity[0] != "ok")
        return {fmt::format("integrity check failed: {}",
                            integrity.empty() ? std::string("no answer") : integrity[0]),
                true};

    // Nothing but the table and its key's index: a trigger or a view on the table could drop or
    // change writes without an error.
    std::string prefsObjectType;
    int objectCount = 0;
    int otherObjectCount = 0;
    code = Query(database, "SELECT name, type FROM sqlite_master", [&](sqlite3_stmt* row) {
        ++objectCount;
        std::string name = ColumnText(row, 0);
        if (name == "prefs")
            prefsObjectType = ColumnText(row, 1);
        else if (name != "sqlite_autoindex_prefs_1")
            ++otherObjectCount;
    });
    if (code != SQLITE_DONE)
        return SqliteProblem(database, code);
    if (objectCount == 0)
        return {};
    if (prefsObjectType != "table" || otherObjectCount > 0)
        return {"it holds other tables, indexes or triggers than the prefs table", true};

    struct Column
    {
        std::string name;
        std::string type;
        bool primaryKey;
    };
    std::vector<Column> columns;
    code = Query(database, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) {
        columns.push_back(
            {ColumnText(row, 1), Lowercase(ColumnText(row, 2)), sqlite3_column_int(row, 5) != 0});
    });
    if (code != SQLITE_DONE)
        return SqliteProblem(database, code);
    bool expected = columns.size() == 3 && columns[0].name == "key" && columns[0].type == "text" &&
                    columns[0].primaryKey && columns[1].name == "type" &&
                    columns[1].type == "text" && !columns[1].primaryKey &&
                    columns[2].name == "value" && !columns[2].primaryKey;
    if (!expected)
        return {"its prefs table has other columns than (key, type, value)", true};
    return {};
}

struct CheckedDatabase
{
    sqlite3* database = nullptr;  // null when there was a problem
    Problem problem;
};

// Opens the file and checks it before anything writes to it, so that a file found unreadable is
// still byte for byte what was found when it is moved aside.
CheckedDatabase OpenChecked(const std::filesystem::path& file)
{
    sqlite3* database = nullptr;
    auto fail = [&](Problem problem) {
        sqlite3_close_v2(database);
        return CheckedDatabase{nullptr, std::move(problem)};
    };
    // SQLite takes an empty file for an empty database, but a store of ours that is there is
    // never empty (CreateFresh): the bytes it held are gone.
    std::error_code sizeError;
    if (std::filesystem::is_regular_file(file, sizeError) &&
        std::filesystem::file_size(file, sizeError) == 0 && !sizeError)
        return fail({"the file is empty", true});
    int code = sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
    if (code != SQLITE_OK)
        return fail({database ? sqlite3_errmsg(database) : sqlite3_errstr(code), false});
    sqlite3_extended_result_codes(database, 1);

    // Closing the last connection folds the WAL into the file; a bad file must stay as found.
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Problem problem = CheckContent(database);
    if (!problem.text.empty())
        return fail(std::move(problem));
    // A header that names a newer file format makes SQLite open a writable file read-only:
    // every write would fail. A file the process may not write to is a matter of access instead.
    if (sqlite3_db_readonly(database, "main") == 1 && ::access(file.c_str(), W_OK) == 0)
        return fail({"its header asks for a newer file format, which SQLite only reads", true});
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    std::string journalMode;
    code = Query(database, "PRAGMA journal_mode=WAL",
                 [&](sqlite3_stmt* row) { journalMode = ColumnText(row, 0); });
    if (code != SQLITE_DONE)
        return fail(SqliteProblem(database, code));
    if (journalMode != "wal")
        Log::Warning("Preferences in {} use journal mode '{}' because WAL is not available here",
                     file.string(), journalMode);

    const char* setup = "PRAGMA synchronous=NORMAL;"
                        "CREATE TABLE IF NOT EXISTS prefs("
                        "key TEXT PRIMARY KEY, type TEXT NOT NULL, value)";
    code = sqlite3_exec(database, setup, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return fail(SqliteProblem(database, code));
    return {database, {}};
}

std::string Timestamp()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

bool PathTaken(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() !=
           std::filesystem::file_type::not_found;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix)
{
    return std::filesystem::path(path.string() + suffix);
}

using CompanionsFound = std::array<bool, kCompanionSuffixes.size()>;

CompanionsFound FindCompanions(const std::filesystem::path& file)
{
    CompanionsFound found{};
    for (std::size_t i = 0; i < kCompanionSuffixes.size(); ++i)
        found[i] = PathTaken(WithSuffix(file, kCompanionSuffixes[i]));
    return found;
}

// Moves the file, with the companions it had before we opened it, to a name no file has yet, and
// removes the companions that only our check created. Returns the new name of the file, or of
// its first companion when the file itself was missing.
Result<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                        const CompanionsFound& companionsFound)
{
    std::string base = file.string() + ".corrupt-" + Timestamp();
    std::filesystem::path aside = base;
    for (int counter = 2;; ++counter) {
        bool taken = PathTaken(aside);
        for (const char* suffix : kCompanionSuffixes)
            taken = taken || PathTaken(WithSuffix(aside, suffix));
        if (!taken)
            break;
        aside = fmt::format("{}-{}", base, counter);
    }

    // Companions first: a file left behind without its WAL is still found unreadable next time,
    // but a WAL left behind would be replayed into the fresh database.
    std::error_code error;
    std::filesystem::path firstCompanion;
    for (std::size_t i = 0; i < kCompanionSuffixes.size(); ++i) {
        std::filesystem::path companion = WithSuffix(file, kCompanionSuffixes[i]);
        if (!companionsFound[i]) {
            std::filesystem::remove(companion, error);
            continue;
        }
        std::filesystem::path companionAside = WithSuffix(aside, kCompanionSuffixes[i]);
        std::filesystem::rename(companion, companionAside, error);
        if (error)
            return Result<std::filesystem::path>::Failure(fmt::format(
                "Preferences in {} could not be read and {} could not be moved beside {}: {}",
                file.string(), companion.string(), aside.string(), error.message()));
        if (firstCompanion.empty())
            firstCompanion = companionAside;
    }
    if (!PathTaken(file))
        return firstCompanion;
    std::filesystem::rename(file, aside, error);
    if (error)
        return Result<std::filesystem::path>::Failure(
            fmt::format("Preferences in {} could not be read and could not be moved to {}: {}",
                        file.string(), aside.string(), error.message()));
    return aside;
}

// A -wal or -journal holds writes of a database; without the database beside it, it is all that
// is left of one.
bool HoldsWrites(const CompanionsFound& found)
{
    for (std::size_t i = 0; i < kCompanionSuffixes.size(); ++i)
        if (found[i] && std::string_view(kCompanionSuffixes[i]) != "-shm")
            return true;
    return false;
}

// Sets a new store up under another name and renames it into place, so that a file of ours
// that is there always holds the table: a start killed while setting up leaves only the other
// name behind, which the next start clears.
Result<bool> CreateFresh(const std::filesystem::path& file)
{
    std::filesystem::path building = WithSuffix(file, ".new");
    std::error_code error;
    std::filesystem::remove(building, error);
    for (const char* suffix : kCompanionSuffixes)
        std::filesystem::remove(WithSuffix(building, suffix), error);
    CheckedDatabase made = OpenChecked(building);
    if (made.database == nullptr)
        return Result<bool>::Failure(fmt::format("Could not create preferences in {}: {}",
                                                 building.string(), made.problem.text));
    // The last connection's close folds the WAL into the file and removes it.
    sqlite3_close_v2(made.database);
    if (PathTaken(WithSuffix(building, "-wal")))
        return Result<bool>::Failure(fmt::format(
            "Could not create preferences in {}: its WAL was not folded in", building.string()));
    std::filesystem::rename(building, file, error);
    if (error)
        return Result<bool>::Failure(fmt::format("Could not move the new preferences {} to {}: {}",
                                                 building.string(), file.string(),
                                                 error.message()));
    return true;
}

}  // namespace

void SqlitePreferenceStore::DatabaseCloser::operator()(sqlite3* database) const
{
    sqlite3_close_v2(database);
}

void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

Result<std::unique_ptr<SqlitePreferenceStore>>
SqlitePreferenceStore::Open(const std::filesystem::path& dataDir)
{
    using OpenResult = Result<std::unique_ptr<SqlitePreferenceStore>>;

    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error || !std::filesystem::is_directory(dataDir, error))
        return OpenResult::Failure(fmt::format("Could not create the data directory {}: {}",
                                               dataDir.string(),
                                               error ? error.message() : "not a directory"));

    std::filesystem::path file = dataDir / kFileName;
    CompanionsFound companionsFound = FindCompanions(file);
    CheckedDatabase checked;
    if (PathTaken(file))
        checked = OpenChecked(file);
    else if (HoldsWrites(companionsFound))
        checked.problem = {"its -wal or -journal was there without the file", true};
    std::optional<std::filesystem::path> aside;
    Problem unreadable;
    if (checked.database == nullptr && checked.problem.unreadable) {
        Result<std::filesystem::path> moved = MoveAside(file, companionsFound);
        if (!moved.Ok())
            return OpenResult::Failure(moved.Error());
        aside = moved.Value();
        unreadable = std::move(checked.problem);
        checked = {};
    }
    if (checked.database == nullptr && checked.problem.text.empty()) {
        // A -shm alone holds no writes, only an index into a WAL that is gone.
        std::filesystem::remove(WithSuffix(file, "-shm"), error);
        Result<bool> created = CreateFresh(file);
        if (!created.Ok() && !aside)
            return OpenResult::Failure(created.Error());
        if (created.Ok())
            checked = OpenChecked(file);
        else
            checked.problem.text = created.Error();
        if (aside && checked.database == nullptr)
            return OpenResult::Failure(fmt::format(
                "Preferences in {} could not be read ({}) and were moved to {}, but a fresh file "
                "could not be opened: {}",
                file.string(), unreadable.text, aside->string(), checked.problem.text));
    }
    if (aside)
        Log::Error("Preferences in {} could not be read ({}); moved them to {} and started with "
                   "empty preferences",
                   file.string(), unreadable.text, aside->string());
    if (checked.database == nullptr)
        return OpenResult::Failure(fmt::format("Could not open preferences in {}: {}",
                                               file.string(), checked.problem.text));

    std::unique_ptr<SqlitePreferenceStore> store(
        new SqlitePreferenceStore(file, DatabasePtr(checked.database)));
    Result<bool> prepared = store->PrepareStatements();
    if (!prepared.Ok())
        return OpenResult::Failure(prepared.Error());
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path databaseFile,
                                             DatabasePtr openDatabase)
    : file(std::move(databaseFile)), database(std::move(openDatabase))
{}

SqlitePreferenceStore::~SqlitePreferenceStore()
{
    Commit();
}

Result<bool> SqlitePreferenceStore::PrepareStatements()
{
    struct Definition
    {
        StatementPtr& statement;
        const char* sql;
    };
    Definition definitions[] = {
        {selectStatement, "SELECT type, value FROM prefs WHERE key = ?1"},
        {upsertStatement, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                          "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                          "value = excluded.value"},
        {deleteStatement, "DELETE FROM prefs WHERE key = ?1"},
        {beginStatement, "BEGIN IMMEDIATE"},
        {commitStatement, "COMMIT"},
    };
    for (Definition& definition : definitions) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v3(database.get(), definition.sql, -1, SQLITE_PREPARE_PERSISTENT,
                                      &statement, nullptr);
        definition.statement.reset(statement);
        if (code != SQLITE_OK)
            return Result<bool>::Failure(fmt::format("Could not prepare '{}' on {}: {}",
                                                     definition.sql, file.string(),
                                                     sqlite3_errmsg(database.get())));
    }
    return true;
}

template <typename BindValue>
void SqlitePreferenceStore::Write(std::string_view key, const char* kind, BindValue bindValue)
{
    Forget(key);
    if (!BeginWrite(key))
        return;
    sqlite3_stmt* statement = upsertStatement.get();
    StatementUse use(statement);
    if (BindText(statement, 1, key) != SQLITE_OK || BindText(statement, 2, kind) != SQLITE_OK ||
        bindValue(statement) != SQLITE_OK || sqlite3_step(statement) != SQLITE_DONE) {
        ReportFailure(key, "write");
        ForgetRowsIfRolledBack();
        return;
    }
    NotePending(key);
}

const SqlitePreferenceStore::Row* SqlitePreferenceStore::Read(std::string_view key) const
{
    if (auto cached = rows.find(key); cached != rows.end())
        return &cached->second;
    sqlite3_stmt* statement = selectStatement.get();
    StatementUse use(statement);
    if (BindText(statement, 1, key) != SQLITE_OK) {
        ReportFailure(key, "read");
        return nullptr;
    }
    Row row;
    switch (sqlite3_step(statement)) {
    case SQLITE_ROW:
        row.found = true;
        row.kind = ColumnText(statement, 0);
        row.valueType = sqlite3_column_type(statement, 1);
        row.integer = sqlite3_column_int64(statement, 1);
        row.real = sqlite3_column_double(statement, 1);
        if (row.valueType == SQLITE_TEXT)
            row.text = ColumnText(statement, 1);
        break;
    case SQLITE_DONE:
        break;
    default:
        ReportFailure(key, "read");
        return nullptr;
    }
    return &rows.emplace(std::string(key), std::move(row)).first->second;
}

void SqlitePreferenceStore::ForgetRowsIfRolledBack()
{
    // Some failures (a full disk) roll the whole transaction back, earlier writes with it.
    if (sqlite3_get_autocommit(database.get()) != 0)
        rows.clear();
}

void SqlitePreferenceStore::Forget(std::string_view key)
{
    if (auto cached = rows.find(key); cached != rows.end())
        rows.erase(cached);
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value)
{
    Write(key, kIntKind,
          [value](sqlite3_stmt* statement) { return sqlite3_bind_int64(statement, 3, value); });
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value)
{
    Write(key, kFloatKind, [value](sqlite3_stmt* statement) {
        return sqlite3_bind_double(statement, 3, static_cast<double>(value));
    });
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value)
{
    Write(key, kStringKind,
          [value](sqlite3_stmt* statement) { return BindText(statement, 3, value); });
}

int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    const Row* row = Read(key);
    if (row == nullptr || !row->found || row->kind != kIntKind || row->valueType != SQLITE_INTEGER)
        return defaultValue;
    if (row->integer < std::numeric_limits<int>::min() ||
        row->integer > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(row->integer);
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    const Row* row = Read(key);
    if (row == nullptr || !row->found || row->kind != kFloatKind)
        return defaultValue;
    switch (row->valueType) {
    case SQLITE_FLOAT:
    case SQLITE_INTEGER:
        return static_cast<float>(row->real);
    case SQLITE_NULL:
        // SQLite stores a NaN as NULL.
        return std::numeric_limits<float>::quiet_NaN();
    default:
        return defaultValue;
    }
}

std::string SqlitePreferenceStore::GetString(std::string_view key,
                                             std::string_view defaultValue) const
{
    const Row* row = Read(key);
    if (row == nullptr || !row->found || row->kind != kStringKind || row->valueType != SQLITE_TEXT)
        return std::string(defaultValue);
    return row->text;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const
{
    const Row* row = Read(key);
    return row != nullptr && row->found;
}

void SqlitePreferenceStore::DeleteKey(std::string_view key)
{
    Forget(key);
    if (!BeginWrite(key))
        return;
    StatementUse use(deleteStatement.get());
    if (BindText(deleteStatement.get(), 1, key) != SQLITE_OK ||
        sqlite3_step(deleteStatement.get()) != SQLITE_DONE) {
        ReportFailure(key, "delete");
        ForgetRowsIfRolledBack();
        return;
    }
    NotePending(key);
}

void SqlitePreferenceStore::Commit()
{
    if (sqlite3_get_autocommit(database.get()) != 0)
        return;
    StatementUse use(commitStatement.get());
    if (sqlite3_step(commitStatement.get()) == SQLITE_DONE) {
        pendingKeys.clear();
        commitFailureReported = false;
        return;
    }
    // The transaction stays open when SQLite can retry it; otherwise these writes are gone.
    bool retrying = sqlite3_get_autocommit(database.get()) == 0;
    if (!commitFailureReported)
        Log::Error("Preferences in {}: could not commit the writes of '{}': {}; {}", file.string(),
                   fmt::join(pendingKeys, "', '"), sqlite3_errmsg(database.get()),
                   retrying ? "retrying at the next commit" : "they are lost");
    commitFailureReported = true;
    if (!retrying) {
        // The file is back to the last commit: what was read since is out of date.
        rows.clear();
        pendingKeys.clear();
    }
}

bool SqlitePreferenceStore::BeginWrite(std::string_view key)
{
    if (sqlite3_get_autocommit(database.get()) == 0)
        return true;
    StatementUse use(beginStatement.get());
    if (sqlite3_step(beginStatement.get()) == SQLITE_DONE)
        return true;
    ReportFailure(key, "start a transaction to write");
    return false;
}

void SqlitePreferenceStore::ReportFailure(std::string_view key, std::string_view action) const
{
    if (reportedKeys.contains(key))
        return;
    reportedKeys.emplace(key);
    Log::Error("Preferences in {}: could not {} '{}': {}", file.string(), action, key,
               sqlite3_errmsg(database.get()));
}

void SqlitePreferenceStore::NotePending(std::string_view key)
{
    for (const std::string& pending : pendingKeys)
        if (pending == key)
            return;
    pendingKeys.emplace_back(key);
}

}  // namespace spinshot
