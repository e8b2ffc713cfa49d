#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsTableCheck.h"
#include "engine/prefs/SqliteQuery.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <string_view>
#include <system_error>
#include <thread>

namespace spinshot {

namespace {

using Fit = PrefsTableCheck::Fit;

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

// A number written as text, as a value column of TEXT affinity keeps every number: nothing when
// the whole text is not one.
template <typename Number> std::optional<Number> NumberIn(const std::string& text)
{
    Number number{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end || text.empty())
        return std::nullopt;
    return number;
}

struct Problem
{
    std::string text;  // empty when there is none
    Fit fit = Fit::Usable;
};

Problem SqliteProblem(sqlite3* database, int code)
{
    return {sqlite3_errmsg(database),
            PrefsTableCheck::IsContentError(code) ? Fit::Unreadable : Fit::Inaccessible};
}

struct ValueFree
{
    void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
};

// A row of a file that is set aside, to be written as it is into the fresh one.
struct CarriedRow
{
    std::string key;
    std::string kind;
    std::unique_ptr<sqlite3_value, ValueFree> value;
};

struct CheckedDatabase
{
    sqlite3* database = nullptr;  // null when there was a problem
    Problem problem;
    std::vector<CarriedRow> carried;  // the rows of a table that cannot keep the game's writes
};

// Opens the file and checks it before anything writes to it, so that a file found unreadable is
// still byte for byte what was found when it is moved aside.
CheckedDatabase OpenChecked(const std::filesystem::path& file)
{
    sqlite3* database = nullptr;
    auto fail = [&](Problem problem) {
        sqlite3_close_v2(database);
        return CheckedDatabase{nullptr, std::move(problem), {}};
    };
    // SQLite takes an empty file for an empty database, but a store of ours that is there is
    // never empty (BuildFresh): the bytes it held are gone.
    std::error_code sizeError;
    if (std::filesystem::is_regular_file(file, sizeError) &&
        std::filesystem::file_size(file, sizeError) == 0 && !sizeError)
        return fail({"the file is empty", Fit::Unreadable});
    int code = sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
    if (code != SQLITE_OK)
        return fail(
            {database ? sqlite3_errmsg(database) : sqlite3_errstr(code), Fit::Inaccessible});
    sqlite3_extended_result_codes(database, 1);
    sqlite3_busy_timeout(database, static_cast<int>(SqlitePreferenceStore::kBusyWait.count()));

    // Closing the last connection folds the WAL into the file; a bad file must stay as found.
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    PrefsTableCheck::Verdict verdict = PrefsTableCheck::Check(database);
    if (verdict.fit == Fit::CarryOver) {
        std::vector<CarriedRow> carried;
        code = Query(database, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* row) {
            carried.push_back({ColumnText(row, 0), ColumnText(row, 1),
                               std::unique_ptr<sqlite3_value, ValueFree>(
                                   sqlite3_value_dup(sqlite3_column_value(row, 2)))});
        });
        if (code != SQLITE_DONE)
            return fail(SqliteProblem(database, code));
        for (const CarriedRow& row : carried)
            if (row.value == nullptr)
                return fail({"out of memory while reading its rows", Fit::Inaccessible});
        CheckedDatabase result = fail({std::move(verdict.reason), Fit::CarryOver});
        result.carried = std::move(carried);
        return result;
    }
    if (verdict.fit != Fit::Usable)
        return fail({std::move(verdict.reason), verdict.fit});
    // A header that names a newer file format makes SQLite open a writable file read-only:
    // every write would fail. A file the process may not write to is a matter of access instead.
    if (sqlite3_db_readonly(database, "main") == 1 && ::access(file.c_str(), W_OK) == 0)
        return fail(
            {"its header asks for a newer file format, which SQLite only reads", Fit::Unreadable});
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
    return {database, {}, {}};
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

// Keeps the file, with the companions it had before we opened it, under a name no file has yet,
// and removes the companions that only our check created. The file itself is linked to the new
// name where the file system allows, so that it stays in place until the fresh one replaces it
// whole: a start killed in between finds it again. Returns the new name of the file, or of its
// first companion when the file itself was missing.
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
                "Preferences in {} could not be used and {} could not be moved beside {}: {}",
                file.string(), companion.string(), aside.string(), error.message()));
        if (firstCompanion.empty())
            firstCompanion = companionAside;
    }
    if (!PathTaken(file))
        return firstCompanion;
    std::filesystem::create_hard_link(file, aside, error);
    if (!error)
        return aside;
    std::filesystem::rename(file, aside, error);
    if (error)
        return Result<std::filesystem::path>::Failure(
            fmt::format("Preferences in {} could not be used and could not be moved to {}: {}",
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

// Writes the rows carried over from a file set aside into a fresh store.
Result<bool> CarryRows(sqlite3* database, const std::vector<CarriedRow>& carried)
{
    auto failed = [&] {
        std::string message = sqlite3_errmsg(database);
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        return Result<bool>::Failure(message);
    };
    if (sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed();
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(database, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1,
                           &insert, nullptr) != SQLITE_OK)
        return failed();
    for (const CarriedRow& row : carried) {
        StatementUse use(insert);
        if (BindText(insert, 1, row.key) != SQLITE_OK ||
            BindText(insert, 2, row.kind) != SQLITE_OK ||
            sqlite3_bind_value(insert, 3, row.value.get()) != SQLITE_OK ||
            sqlite3_step(insert) != SQLITE_DONE) {
            sqlite3_finalize(insert);
            return failed();
        }
    }
    sqlite3_finalize(insert);
    if (sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed();
    return true;
}

// Sets a new store up, with the rows carried over, under the name prefs.sqlite.new; the caller
// renames it into place, so that a file of ours that is there always holds the table: a start
// killed while setting up leaves only the other name behind, which the next start clears.
Result<bool> BuildFresh(const std::filesystem::path& building,
                        const std::vector<CarriedRow>& carried)
{
    std::error_code error;
    std::filesystem::remove(building, error);
    for (const char* suffix : kCompanionSuffixes)
        std::filesystem::remove(WithSuffix(building, suffix), error);
    CheckedDatabase made = OpenChecked(building);
    if (made.database == nullptr)
        return Result<bool>::Failure(fmt::format("Could not create preferences in {}: {}",
                                                 building.string(), made.problem.text));
    Result<bool> written = CarryRows(made.database, carried);
    // The last connection's close folds the WAL into the file and removes it.
    sqlite3_close_v2(made.database);
    if (!written.Ok())
        return Result<bool>::Failure(
            fmt::format("Could not write the rows carried over into {}: {}", building.string(),
                        written.Error()));
    if (PathTaken(WithSuffix(building, "-wal")))
        return Result<bool>::Failure(fmt::format(
            "Could not create preferences in {}: its WAL was not folded in", building.string()));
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
        checked.problem = {"its -wal or -journal was there without the file", Fit::Unreadable};
    if (checked.database == nullptr) {
        const Problem problem = std::move(checked.problem);
        if (problem.fit == Fit::Inaccessible)
            return OpenResult::Failure(
                fmt::format("Could not open preferences in {}: {}", file.string(), problem.text));
        const bool setAside = problem.fit != Fit::Usable;
        if (!setAside) {
            // A -shm alone holds no writes, only an index into a WAL that is gone.
            std::filesystem::remove(WithSuffix(file, "-shm"), error);
        }
        // The fresh file is made before anything is moved: a folder where it cannot be made
        // keeps the file it had.
        std::filesystem::path building = WithSuffix(file, ".new");
        Result<bool> built = BuildFresh(building, checked.carried);
        if (!built.Ok())
            return OpenResult::Failure(
                setAside ? fmt::format("Preferences in {} could not be used ({}), and a fresh "
                                       "file could not be made, so they stay as they are: {}",
                                       file.string(), problem.text, built.Error())
                         : built.Error());
        std::optional<std::filesystem::path> aside;
        if (setAside) {
            Result<std::filesystem::path> moved = MoveAside(file, companionsFound);
            if (!moved.Ok()) {
                std::filesystem::remove(building, error);
                return OpenResult::Failure(moved.Error());
            }
            aside = moved.Value();
        }
        // Replaces a file set aside by a link in one step.
        std::filesystem::rename(building, file, error);
        if (error)
            return OpenResult::Failure(
                fmt::format("Could not move the new preferences {} to {}: {}", building.string(),
                            file.string(), error.message()));
        const std::size_t carriedCount = checked.carried.size();
        checked = OpenChecked(file);
        if (checked.database == nullptr)
            return OpenResult::Failure(fmt::format("Could not open the fresh preferences in {}: {}",
                                                   file.string(), checked.problem.text));
        if (problem.fit == Fit::CarryOver)
            Log::Warning("Preferences in {} could not keep what the game writes ({}); moved them "
                         "to {} and carried their {} values over into a fresh file",
                         file.string(), problem.text, aside->string(), carriedCount);
        else if (aside)
            Log::Error("Preferences in {} could not be read ({}); moved them to {} and started "
                       "with empty preferences",
                       file.string(), problem.text, aside->string());
    }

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
{
    sqlite3_busy_handler(database.get(), &SqlitePreferenceStore::OnBusy, this);
}

SqlitePreferenceStore::~SqlitePreferenceStore()
{
    // The last chance for what is pending: the whole wait, even while commits were failing.
    closing = true;
    if (!Commit())
        Log::Error("Preferences in {}: the writes of '{}' are lost, the store closed before "
                   "they could be committed",
                   file.string(), fmt::join(pendingKeys, "', '"));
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
        {rollbackStatement, "ROLLBACK"},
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

int SqlitePreferenceStore::OnBusy(void* store, int)
{
    return static_cast<SqlitePreferenceStore*>(store)->KeepWaiting() ? 1 : 0;
}

bool SqlitePreferenceStore::KeepWaiting()
{
    // Short sleeps: a lock taken for 8 ms of every 10 is free for 2, and longer sleeps in step
    // with its rhythm could miss every free moment.
    auto now = std::chrono::steady_clock::now();
    if (!waitEnds)
        waitEnds = now + (commitsFailing && !closing ? kRetryBusyWait : kBusyWait);
    if (now >= *waitEnds)
        return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

const SqlitePreferenceStore::Row* SqlitePreferenceStore::Read(std::string_view key) const
{
    if (auto known = rows.find(key); known != rows.end())
        return &known->second;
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

void SqlitePreferenceStore::Set(std::string_view key, Row row)
{
    if (auto known = rows.find(key); known != rows.end())
        known->second = std::move(row);
    else
        rows.emplace(std::string(key), std::move(row));
    for (const std::string& pending : pendingKeys)
        if (pending == key)
            return;
    pendingKeys.emplace_back(key);
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value)
{
    Set(key, {true, kIntKind, SQLITE_INTEGER, value, static_cast<double>(value), {}});
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value)
{
    // SQLite stores a NaN as NULL, which reads back as a NaN.
    Set(key, {true, kFloatKind, SQLITE_FLOAT, 0, static_cast<double>(value), {}});
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value)
{
    Set(key, {true, kStringKind, SQLITE_TEXT, 0, 0.0, std::string(value)});
}

void SqlitePreferenceStore::DeleteKey(std::string_view key)
{
    Set(key, Row{});
}

// Values are read by the kind the row names, also where a value column of another affinity
// (a table carried over, another program's writes) keeps an int as a float or as text.
int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    const Row* row = Read(key);
    if (row == nullptr || !row->found || row->kind != kIntKind)
        return defaultValue;
    std::optional<std::int64_t> number;
    switch (row->valueType) {
    case SQLITE_INTEGER:
        number = row->integer;
        break;
    case SQLITE_FLOAT:
        if (std::abs(row->real) <= std::numeric_limits<int>::max() + 1.0 &&
            row->real == std::trunc(row->real))
            number = static_cast<std::int64_t>(row->real);
        break;
    case SQLITE_TEXT:
        number = NumberIn<std::int64_t>(row->text);
        break;
    default:
        break;
    }
    if (!number || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(*number);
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
    case SQLITE_TEXT:
        if (std::optional<double> number = NumberIn<double>(row->text))
            return static_cast<float>(*number);
        return defaultValue;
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

bool SqlitePreferenceStore::Commit()
{
    if (pendingKeys.empty()) {
        waitEnds.reset();
        return true;
    }
    std::optional<std::string> failure = WritePending();
    waitEnds.reset();
    if (!failure) {
        if (commitsFailing)
            Log::Info("Preferences in {}: the writes kept in memory are committed", file.string());
        commitsFailing = false;
        pendingKeys.clear();
        return true;
    }
    if (!commitsFailing)
        Log::Warning("Preferences in {}: could not commit the writes of '{}': {}; they are kept "
                     "in memory and tried again at every frame",
                     file.string(), fmt::join(pendingKeys, "', '"), *failure);
    commitsFailing = true;
    return false;
}

std::optional<std::string> SqlitePreferenceStore::WritePending()
{
    std::optional<std::string> failure = RunOnce(beginStatement.get());
    for (std::size_t i = 0; i < pendingKeys.size() && !failure; ++i)
        failure = WriteRow(pendingKeys[i], rows.find(pendingKeys[i])->second);
    if (!failure)
        failure = RunOnce(commitStatement.get());
    if (failure)
        RollBack();
    return failure;
}

std::optional<std::string> SqlitePreferenceStore::RunOnce(sqlite3_stmt* statement)
{
    StatementUse use(statement);
    if (sqlite3_step(statement) == SQLITE_DONE)
        return std::nullopt;
    return std::string(sqlite3_errmsg(database.get()));
}

std::optional<std::string> SqlitePreferenceStore::WriteRow(const std::string& key, const Row& row)
{
    sqlite3_stmt* statement = row.found ? upsertStatement.get() : deleteStatement.get();
    StatementUse use(statement);
    int bound = BindText(statement, 1, key);
    if (row.found && bound == SQLITE_OK)
        bound = BindText(statement, 2, row.kind);
    if (row.found && bound == SQLITE_OK) {
        switch (row.valueType) {
        case SQLITE_INTEGER:
            bound = sqlite3_bind_int64(statement, 3, row.integer);
            break;
        case SQLITE_FLOAT:
            bound = sqlite3_bind_double(statement, 3, row.real);
            break;
        case SQLITE_TEXT:
            bound = BindText(statement, 3, row.text);
            break;
        default:
            bound = sqlite3_bind_null(statement, 3);
            break;
        }
    }
    if (bound == SQLITE_OK && sqlite3_step(statement) == SQLITE_DONE)
        return std::nullopt;
    return std::string(sqlite3_errmsg(database.get()));
}

void SqlitePreferenceStore::RollBack()
{
    // Some failures (a full disk) have rolled the transaction back already.
    if (sqlite3_get_autocommit(database.get()) != 0)
        return;
    StatementUse use(rollbackStatement.get());
    sqlite3_step(rollbackStatement.get());
}

void SqlitePreferenceStore::ReportFailure(std::string_view key, std::string_view action) const
{
    if (reportedKeys.contains(key))
        return;
    reportedKeys.emplace(key);
    Log::Error("Preferences in {}: could not {} '{}': {}", file.string(), action, key,
               sqlite3_errmsg(database.get()));
}

}  // namespace spinshot
