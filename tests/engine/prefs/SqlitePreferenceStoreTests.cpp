// The SQLite store on disk: the file it writes, transactions per frame, errors at run time,
// recovery from files it cannot read, and durability when the process is killed.
#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/engine/prefs/FailingVfs.h"
#include "tests/engine/prefs/TempDirectory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <functional>
#include <future>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace spinshot {
namespace {

namespace fs = std::filesystem;

// A second connection to the store's file, as another tool or process would open it.
class RawDatabase
{
public:
    explicit RawDatabase(const fs::path& file)
    {
        if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            ADD_FAILURE() << "could not open " << file;
    }
    ~RawDatabase() { sqlite3_close_v2(database); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Exec(const std::string& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << (message ? message : "");
        sqlite3_free(message);
    }

    // Every row, its columns joined with '|'.
    std::vector<std::string> Rows(const std::string& sql)
    {
        std::vector<std::string> rows;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(database);
            return rows;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                row += (column > 0 ? "|" : "") + std::string(text ? text : "NULL");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* database = nullptr;
};

int CountProblemsLogged()
{
    int count = 0;
    for (const LogEntry& entry : Log::Captured())
        if (entry.level == LogLevel::Warning || entry.level == LogLevel::Error)
            ++count;
    return count;
}

std::vector<fs::path> FilesSetAside(const fs::path& directory)
{
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        std::string name = entry.path().filename().string();
        bool companion = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with("prefs.sqlite.corrupt-") && !companion)
            found.push_back(entry.path());
    }
    return found;
}

class SqlitePreferenceStoreTest : public testing::Test
{
protected:
    void SetUp() override { Log::StartCapture(); }
    void TearDown() override { Log::StopCapture(); }

    fs::path DataDir() const { return directory.Path() / "data"; }
    fs::path File() const { return DataDir() / SqlitePreferenceStore::kFileName; }

    std::unique_ptr<SqlitePreferenceStore> OpenStore()
    {
        auto opened = SqlitePreferenceStore::Open(DataDir());
        if (!opened.Ok()) {
            ADD_FAILURE() << opened.Error();
            return nullptr;
        }
        return std::move(opened.Value());
    }

    TempDirectory directory;
};

TEST_F(SqlitePreferenceStoreTest, OpenCreatesAMissingDataDirectory)
{
    fs::path nested = directory.Path() / "a" / "b" / "c";
    auto opened = SqlitePreferenceStore::Open(nested);

    ASSERT_TRUE(opened.Ok()) << opened.Error();
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(opened.Value()->File(), nested / "prefs.sqlite");
    EXPECT_TRUE(fs::exists(nested / "prefs.sqlite"));
}

TEST_F(SqlitePreferenceStoreTest, OpenFailsNamingADataDirectoryThatCannotBeCreated)
{
    TempDirectory::Write(directory.Path() / "plain-file", "not a directory");
    fs::path impossible = directory.Path() / "plain-file" / "data";

    auto opened = SqlitePreferenceStore::Open(impossible);

    ASSERT_FALSE(opened.Ok());
    EXPECT_NE(opened.Error().find(impossible.string()), std::string::npos) << opened.Error();
}

TEST_F(SqlitePreferenceStoreTest, OpenFailsWithoutMovingAFileItCannotOpen)
{
    fs::create_directories(File());

    auto opened = SqlitePreferenceStore::Open(DataDir());

    ASSERT_FALSE(opened.Ok());
    EXPECT_NE(opened.Error().find(File().string()), std::string::npos) << opened.Error();
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_TRUE(FilesSetAside(DataDir()).empty());
}

TEST_F(SqlitePreferenceStoreTest, OpenFailsWithoutMovingAFileLockedByAnotherProgram)
{
    OpenStore()->SetInt("coins", 120);
    {
        RawDatabase raw(File());
        raw.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE");

        auto opened = SqlitePreferenceStore::Open(DataDir());

        ASSERT_FALSE(opened.Ok());
        EXPECT_NE(opened.Error().find(File().string()), std::string::npos) << opened.Error();
        EXPECT_TRUE(FilesSetAside(DataDir()).empty());
    }
    EXPECT_EQ(OpenStore()->GetInt("coins", -1), 120);
}

TEST_F(SqlitePreferenceStoreTest, WritesOneTypedRowPerKeyInAWalFile)
{
    auto store = OpenStore();
    store->SetInt("coins", 120);
    store->SetFloat("volume", 0.5f);
    store->SetString("skin", "gold");
    store->Commit();

    RawDatabase raw(File());
    EXPECT_EQ(raw.Rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(raw.Rows("SELECT name, type, pk FROM pragma_table_info('prefs')"),
              (std::vector<std::string>{"key|TEXT|1", "type|TEXT|0", "value||0"}));
    EXPECT_EQ(raw.Rows("SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"coins|int|integer|120", "skin|string|text|gold",
                                        "volume|float|real|0.5"}));
}

TEST_F(SqlitePreferenceStoreTest, OtherReadersSeeTheWritesOfAFrameOnlyAfterCommit)
{
    auto store = OpenStore();
    RawDatabase raw(File());

    store->SetInt("coins", 10);
    store->SetInt("level", 2);
    EXPECT_EQ(store->GetInt("coins", -1), 10);
    EXPECT_TRUE(raw.Rows("SELECT key FROM prefs").empty());

    store->Commit();
    EXPECT_EQ(raw.Rows("SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"coins|10", "level|2"}));

    store->DeleteKey("coins");
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(raw.Rows("SELECT count(*) FROM prefs"), std::vector<std::string>{"2"});
    store->Commit();
    EXPECT_EQ(raw.Rows("SELECT key FROM prefs"), std::vector<std::string>{"level"});
}

TEST_F(SqlitePreferenceStoreTest, DestroyingTheStoreCommitsPendingWrites)
{
    OpenStore()->SetInt("coins", 33);

    EXPECT_EQ(OpenStore()->GetInt("coins", -1), 33);
}

constexpr const char* kLevel = "spinshot.Level";
constexpr const char* kMoney = "spinshot.Money";
constexpr const char* kSkin = "spinshot.Item2";

const LogEntry* LastLogged()
{
    return Log::Captured().empty() ? nullptr : &Log::Captured().back();
}

// Another connection's write lock, taken on a thread of its own when the holder is made and
// given up after a spell or when the test releases it.
class LockHolder
{
public:
    LockHolder(const fs::path& file, std::optional<std::chrono::milliseconds> spell)
    {
        std::promise<void> taken;
        std::future<void> lockTaken = taken.get_future();
        std::shared_future<void> released = release.get_future().share();
        thread = std::thread([file, spell, released, taken = std::move(taken)]() mutable {
            RawDatabase raw(file);
            raw.Exec("BEGIN IMMEDIATE");
            taken.set_value();
            if (spell)
                released.wait_for(*spell);
            else
                released.wait();
            raw.Exec("ROLLBACK");
        });
        lockTaken.wait();
    }
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    void Release()
    {
        if (!thread.joinable())
            return;
        release.set_value();
        thread.join();
    }

private:
    std::promise<void> release;
    std::thread thread;
};

struct LockSpell
{
    const char* name;
    int heldMilliseconds;  // 0: until the test releases it, far past the store's wait
};

void PrintTo(const LockSpell& spell, std::ostream* out)
{
    *out << spell.name;
}

class SqliteLockTest : public SqlitePreferenceStoreTest,
                       public testing::WithParamInterface<LockSpell>
{};

// A purchase sets the coins and the skin in one frame: they land together, however long another
// program holds the lock, and nothing the frames set meanwhile is lost.
TEST_P(SqliteLockTest, WritesWaitForTheLockOrStayPendingUntilItIsGone)
{
    auto store = OpenStore();
    store->SetInt(kMoney, 100);
    ASSERT_TRUE(store->Commit());
    const bool pastTheWait = GetParam().heldMilliseconds == 0;
    LockHolder holder(File(),
                      pastTheWait
                          ? std::nullopt
                          : std::optional(std::chrono::milliseconds(GetParam().heldMilliseconds)));

    store->SetInt(kMoney, 40);
    store->SetInt(kSkin, 1);
    const bool landed = store->Commit();

    RawDatabase raw(File());
    const std::string rows = "SELECT key, value FROM prefs ORDER BY key";
    EXPECT_EQ(store->GetInt(kMoney, -1), 40);
    EXPECT_TRUE(store->HasKey(kSkin));
    if (!pastTheWait) {
        EXPECT_TRUE(landed) << "a lock shorter than the wait only delays the commit";
        EXPECT_EQ(raw.Rows(rows),
                  (std::vector<std::string>{"spinshot.Item2|1", "spinshot.Money|40"}));
        EXPECT_TRUE(Log::Captured().empty());
        return;
    }
    EXPECT_FALSE(landed);
    EXPECT_EQ(raw.Rows(rows), std::vector<std::string>{"spinshot.Money|100"});
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].level, LogLevel::Warning);
    for (const char* part : {"'spinshot.Money', 'spinshot.Item2'", "locked", "tried again"})
        EXPECT_NE(Log::Captured()[0].text.find(part), std::string::npos) << Log::Captured()[0].text;

    // Later frames: their writes join the pending ones, reads answer the newest, no more log.
    store->SetInt(kMoney, 35);
    store->SetInt(kLevel, 3);
    EXPECT_FALSE(store->Commit());
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(store->GetInt(kMoney, -1), 35);
    EXPECT_EQ(raw.Rows(rows), std::vector<std::string>{"spinshot.Money|100"});
    EXPECT_EQ(Log::Captured().size(), 1u);

    holder.Release();
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(raw.Rows(rows), (std::vector<std::string>{"spinshot.Item2|1", "spinshot.Level|3",
                                                        "spinshot.Money|35"}));
    ASSERT_EQ(Log::Captured().size(), 2u);
    EXPECT_EQ(Log::Captured()[1].level, LogLevel::Info);
    EXPECT_NE(Log::Captured()[1].text.find("committed"), std::string::npos)
        << Log::Captured()[1].text;
    store.reset();
    EXPECT_EQ(Log::Captured().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Spells, SqliteLockTest,
                         testing::Values(LockSpell{"Brief", 20}, LockSpell{"UnderTheWait", 400},
                                         LockSpell{"PastTheWait", 0}),
                         [](const testing::TestParamInfo<LockSpell>& info) {
                             return std::string(info.param.name);
                         });

struct WriteFault
{
    const char* name;
    int code;
    int allowedWrites;  // writes that still reach the file, so that the commit fails part way
    const char* message;
};

void PrintTo(const WriteFault& fault, std::ostream* out)
{
    *out << fault.name;
}

class SqliteWriteFaultTest : public SqlitePreferenceStoreTest,
                             public testing::WithParamInterface<WriteFault>
{
protected:
    FailingVfs vfs;  // made before the store opens and gone after it closes
};

TEST_P(SqliteWriteFaultTest, WritesStayPendingUntilTheDiskTakesThem)
{
    const WriteFault& fault = GetParam();
    auto store = OpenStore();
    store->SetInt(kMoney, 100);
    store->SetInt(kLevel, 3);
    store->SetString("spinshot.Hint", "tap");
    ASSERT_TRUE(store->Commit());
    vfs.FailWrites(fault.code, fault.allowedWrites);

    store->SetInt(kMoney, 40);
    store->SetInt(kSkin, 1);
    EXPECT_FALSE(store->Commit());
    ASSERT_GT(vfs.RefusedWrites(), 0) << "the commit never met the fault";
    store->SetInt(kLevel, 4);
    store->DeleteKey("spinshot.Hint");
    EXPECT_FALSE(store->Commit());

    EXPECT_EQ(store->GetInt(kMoney, -1), 40);
    EXPECT_TRUE(store->HasKey(kSkin));
    EXPECT_EQ(store->GetInt(kLevel, -1), 4);
    EXPECT_FALSE(store->HasKey("spinshot.Hint"));
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].level, LogLevel::Warning);
    EXPECT_NE(Log::Captured()[0].text.find(fault.message), std::string::npos)
        << Log::Captured()[0].text;
    const std::string rows = "SELECT key, value FROM prefs ORDER BY key";
    {
        RawDatabase raw(File());
        EXPECT_EQ(raw.Rows(rows), (std::vector<std::string>{"spinshot.Hint|tap", "spinshot.Level|3",
                                                            "spinshot.Money|100"}));
    }

    vfs.Heal();
    EXPECT_TRUE(store->Commit());
    ASSERT_EQ(Log::Captured().size(), 2u);
    EXPECT_EQ(Log::Captured()[1].level, LogLevel::Info);
    RawDatabase raw(File());
    EXPECT_EQ(raw.Rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_EQ(raw.Rows(rows), (std::vector<std::string>{"spinshot.Item2|1", "spinshot.Level|4",
                                                        "spinshot.Money|40"}));
    store.reset();
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt(kMoney, -1), 40);
    EXPECT_EQ(reopened->GetInt(kLevel, -1), 4);
    EXPECT_EQ(Log::Captured().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SqliteWriteFaultTest,
    testing::Values(WriteFault{"DiskFull", SQLITE_FULL, 0, "full"},
                    WriteFault{"DiskFullPartWayThroughTheCommit", SQLITE_FULL, 1, "full"},
                    WriteFault{"IoError", SQLITE_IOERR_WRITE, 0, "I/O error"},
                    WriteFault{"IoErrorPartWayThroughTheCommit", SQLITE_IOERR_WRITE, 2,
                               "I/O error"}),
    [](const testing::TestParamInfo<WriteFault>& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferenceStoreTest, AStoreClosedWithWritesPendingSaysWhichAreLost)
{
    FailingVfs vfs;
    auto store = OpenStore();
    store->SetInt(kLevel, 3);
    ASSERT_TRUE(store->Commit());
    vfs.FailWrites(SQLITE_FULL);
    store->SetInt(kLevel, 4);

    store.reset();
    vfs.Heal();

    ASSERT_NE(LastLogged(), nullptr);
    EXPECT_EQ(LastLogged()->level, LogLevel::Error);
    EXPECT_NE(LastLogged()->text.find("'spinshot.Level' are lost"), std::string::npos)
        << LastLogged()->text;
    EXPECT_EQ(OpenStore()->GetInt(kLevel, -1), 3);
}

// Runs in a child process whose files may not grow past a limit; returns what went wrong as an
// exit code so that the parent can report it.
int WriteBeyondTheFileSizeLimit(const fs::path& dataDir)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{256 * 1024, 256 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 10;
    auto opened = SqlitePreferenceStore::Open(dataDir);
    if (!opened.Ok())
        return 11;
    SqlitePreferenceStore& store = *opened.Value();
    Log::StartCapture();
    const std::string replay(1024 * 1024, 'r');
    store.SetString("replay", replay);
    if (store.Commit() || store.Commit())
        return 12;
    if (Log::Captured().size() != 1 || Log::Captured()[0].level != LogLevel::Warning)
        return 13;
    if (Log::Captured()[0].text.find("'replay'") == std::string::npos)
        return 14;
    if (store.GetString("replay", "") != replay || store.GetInt("coins", -1) != 120)
        return 15;
    return 0;
}

TEST_F(SqlitePreferenceStoreTest, AFileThatCannotGrowKeepsTheWritePendingAndLosesNothingCommitted)
{
    {
        auto store = OpenStore();
        store->SetInt("coins", 120);
        store->Commit();
    }

    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
        _exit(WriteBeyondTheFileSizeLimit(DataDir()));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see WriteBeyondTheFileSizeLimit for the code";

    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("coins", -1), 120);
    EXPECT_FALSE(store->HasKey("replay"));
    EXPECT_EQ(CountProblemsLogged(), 0);
    EXPECT_TRUE(FilesSetAside(DataDir()).empty());
}

struct FileBytes
{
    std::string main;
    std::string wal;  // a -wal companion beside the file when not empty
};

// Bytes that must not be taken for a preferences file, made in a scratch directory.
struct UnreadableFile
{
    const char* name;
    std::function<FileBytes(const fs::path& scratch)> make;
};

void PrintTo(const UnreadableFile& file, std::ostream* out)
{
    *out << file.name;
}

std::string StoreFileWithManyKeys(const fs::path& scratch)
{
    {
        auto opened = SqlitePreferenceStore::Open(scratch);
        EXPECT_TRUE(opened.Ok());
        for (int i = 0; i < 300; ++i)
            opened.Value()->SetString(fmt::format("key{}", i), std::string(200, 'k'));
    }
    return TempDirectory::Read(scratch / SqlitePreferenceStore::kFileName);
}

std::string Garbage(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// A database written by another program; in WAL mode its last writes are still in the -wal.
FileBytes DatabaseMadeBy(const fs::path& scratch, const std::string& sql, bool wal = false)
{
    fs::path file = scratch / "made.sqlite";
    RawDatabase raw(file);
    if (wal)
        raw.Exec("PRAGMA journal_mode=WAL");
    raw.Exec(sql);
    return {TempDirectory::Read(file), wal ? TempDirectory::Read(file.string() + "-wal") : ""};
}

const UnreadableFile kUnreadableFiles[] = {
    {"TruncatedToHalf",
     [](const fs::path& scratch) {
         std::string whole = StoreFileWithManyKeys(scratch);
         return FileBytes{whole.substr(0, whole.size() / 2), ""};
     }},
    {"TruncatedInsideTheHeader",
     [](const fs::path& scratch) {
         return FileBytes{StoreFileWithManyKeys(scratch).substr(0, 60), ""};
     }},
    {"Garbage",
     [](const fs::path&) {
         return FileBytes{Garbage(8192, 1), ""};
     }},
    {"GarbageWithAWal",
     [](const fs::path&) {
         return FileBytes{Garbage(4096, 2), Garbage(5000, 3)};
     }},
    {"Text",
     [](const fs::path&) {
         return FileBytes{"coins=120\nskin=gold\n", ""};
     }},
    {"PrefsTableWithOtherColumns",
     [](const fs::path& scratch) {
         return DatabaseMadeBy(scratch, "CREATE TABLE prefs(name TEXT, amount INTEGER);"
                                        "INSERT INTO prefs VALUES('coins', 120);");
     }},
    {"OtherTablesOnly",
     [](const fs::path& scratch) {
         return DatabaseMadeBy(scratch, "CREATE TABLE scores(player TEXT, points INTEGER);"
                                        "INSERT INTO scores VALUES('tank', 9000);");
     }},
    {"TriggerOnPrefs",
     [](const fs::path& scratch) {
         return DatabaseMadeBy(
             scratch, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                      "INSERT INTO prefs VALUES('coins', 'int', 120);"
                      "CREATE TRIGGER keep AFTER UPDATE ON prefs BEGIN "
                      "UPDATE prefs SET value = 0 WHERE key = 'coins'; END;");
     }},
    {"ViewBeside",
     [](const fs::path& scratch) {
         return DatabaseMadeBy(
             scratch, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                      "INSERT INTO prefs VALUES('coins', 'int', 120);"
                      "CREATE VIEW coins AS SELECT value FROM prefs WHERE key = 'coins';");
     }},
    {"OtherTablesWithTheirWal",
     [](const fs::path& scratch) {
         return DatabaseMadeBy(scratch,
                               "CREATE TABLE scores(player TEXT, points INTEGER);"
                               "INSERT INTO scores VALUES('tank', 9000);",
                               true);
     }},
};

class SqliteRecoveryTest : public SqlitePreferenceStoreTest,
                           public testing::WithParamInterface<UnreadableFile>
{};

TEST_P(SqliteRecoveryTest, MovesTheFileAsideAndStartsEmpty)
{
    fs::path scratch = directory.Path() / "scratch";
    fs::create_directories(scratch);
    fs::create_directories(DataDir());
    const FileBytes original = GetParam().make(scratch);
    ASSERT_FALSE(original.main.empty());
    TempDirectory::Write(File(), original.main);
    if (!original.wal.empty())
        TempDirectory::Write(File().string() + "-wal", original.wal);
    Log::StartCapture();

    auto store = OpenStore();

    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_FALSE(store->HasKey("key1"));
    std::vector<fs::path> aside = FilesSetAside(DataDir());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::regex_match(aside[0].filename().string(),
                                 std::regex(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6})")))
        << aside[0];
    EXPECT_TRUE(TempDirectory::Read(aside[0]) == original.main) << "the file set aside changed";
    EXPECT_TRUE(TempDirectory::Read(aside[0].string() + "-wal") == original.wal)
        << "the -wal set aside changed or is missing";
    EXPECT_FALSE(fs::exists(aside[0].string() + "-shm")) << "no -shm was there before";
    EXPECT_EQ(CountProblemsLogged(), 1);
    ASSERT_EQ(Log::Captured().size(), 1u);
    const std::string& line = Log::Captured()[0].text;
    EXPECT_NE(line.find(File().string() + " "), std::string::npos) << line;
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;

    store->SetInt("coins", 3);
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("coins", -1), 3);
    EXPECT_EQ(FilesSetAside(DataDir()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(UnreadableFiles, SqliteRecoveryTest, testing::ValuesIn(kUnreadableFiles),
                         [](const testing::TestParamInfo<UnreadableFile>& param) {
                             return std::string(param.param.name);
                         });

// The progress a file made by a later version or another program holds: what the game saved.
constexpr const char* kProgressRows =
    "INSERT INTO prefs(key, type, value) VALUES('spinshot.Level', 'int', 25),"
    "('spinshot.Money', 'int', 900), ('spinshot.Volume', 'float', 0.25),"
    "('spinshot.Skin', 'string', 'gold');";

void ExpectTheProgress(PreferenceStore& store)
{
    EXPECT_EQ(store.GetInt("spinshot.Level", -1), 25);
    EXPECT_EQ(store.GetInt("spinshot.Money", -1), 900);
    EXPECT_EQ(store.GetFloat("spinshot.Volume", -1.0f), 0.25f);
    EXPECT_EQ(store.GetString("spinshot.Skin", "none"), "gold");
}

struct OtherSchema
{
    const char* name;
    const char* sql;                   // the tables, made before the rows go in
    const char* rows = kProgressRows;  // for a table whose rows need more than the game writes
};

void PrintTo(const OtherSchema& schema, std::ostream* out)
{
    *out << schema.name;
}

class SqliteLaterVersionTest : public SqlitePreferenceStoreTest,
                               public testing::WithParamInterface<OtherSchema>
{};

// What a later version may add beside the table: the file is used as it is, its other tables
// and indexes kept.
TEST_P(SqliteLaterVersionTest, TheFileIsUsedAsItIs)
{
    fs::create_directories(DataDir());
    {
        RawDatabase raw(File());
        raw.Exec(GetParam().sql);
        raw.Exec(GetParam().rows);
    }
    const std::string schemaQuery = "SELECT type, name, sql FROM sqlite_master ORDER BY name";
    const std::vector<std::string> schema = RawDatabase(File()).Rows(schemaQuery);

    auto store = OpenStore();

    ASSERT_NE(store, nullptr);
    ExpectTheProgress(*store);
    EXPECT_TRUE(Log::Captured().empty()) << Log::Captured()[0].text;
    EXPECT_TRUE(FilesSetAside(DataDir()).empty());
    store->SetInt("spinshot.Money", 950);
    store->DeleteKey("spinshot.Skin");
    EXPECT_TRUE(store->Commit());
    store.reset();
    EXPECT_EQ(RawDatabase(File()).Rows(schemaQuery), schema);
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("spinshot.Money", -1), 950);
    EXPECT_EQ(reopened->GetInt("spinshot.Level", -1), 25);
    EXPECT_FALSE(reopened->HasKey("spinshot.Skin"));
    EXPECT_TRUE(Log::Captured().empty());
}

INSTANTIATE_TEST_SUITE_P(
    LaterSchemas, SqliteLaterVersionTest,
    testing::Values(
        OtherSchema{"AnotherTableBeside",
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                    "CREATE TABLE achievements(name TEXT, at INTEGER);"
                    "INSERT INTO achievements VALUES('first shot', 1)"},
        OtherSchema{"ExtraColumnsWithDefaults",
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value,"
                    " changed TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP, synced INTEGER)"},
        OtherSchema{"IndexesBeside",
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                    "CREATE INDEX prefs_type ON prefs(type); "
                    "CREATE INDEX prefs_value ON prefs(value, key)"},
        OtherSchema{"WithoutRowid", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL,"
                                    " value) WITHOUT ROWID"},
        OtherSchema{"StrictWithValueAny", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT "
                                          "NULL, value ANY) STRICT"}),
    [](const testing::TestParamInfo<OtherSchema>& info) { return std::string(info.param.name); });

class SqliteCarryOverTest : public SqlitePreferenceStoreTest,
                            public testing::WithParamInterface<OtherSchema>
{};

// A table that would refuse or convert what the game writes: its rows are read as they are and
// carried into a fresh file, and the file itself is kept aside byte for byte.
TEST_P(SqliteCarryOverTest, TheValuesAreCarriedIntoAFreshFile)
{
    fs::create_directories(DataDir());
    {
        RawDatabase raw(File());
        raw.Exec(GetParam().sql);
        raw.Exec(GetParam().rows);
    }
    const std::string original = TempDirectory::Read(File());

    auto store = OpenStore();

    ASSERT_NE(store, nullptr);
    ExpectTheProgress(*store);
    std::vector<fs::path> aside = FilesSetAside(DataDir());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(TempDirectory::Read(aside[0]) == original) << "the file set aside changed";
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].level, LogLevel::Warning);
    for (const std::string& part :
         {File().string() + " ", aside[0].string(), std::string("carried their 4 values")})
        EXPECT_NE(Log::Captured()[0].text.find(part), std::string::npos) << Log::Captured()[0].text;

    // Written as the game writes: a CHECK(value < 1000) would have refused this.
    store->SetInt("spinshot.Money", 5000);
    store->SetString("spinshot.Skin", "007");
    EXPECT_TRUE(store->Commit());
    store.reset();
    EXPECT_EQ(RawDatabase(File()).Rows("SELECT name, type FROM pragma_table_info('prefs')"),
              (std::vector<std::string>{"key|TEXT", "type|TEXT", "value|"}));
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("spinshot.Money", -1), 5000);
    EXPECT_EQ(reopened->GetInt("spinshot.Level", -1), 25);
    EXPECT_EQ(reopened->GetFloat("spinshot.Volume", -1.0f), 0.25f);
    EXPECT_EQ(reopened->GetString("spinshot.Skin", "none"), "007");
    EXPECT_EQ(Log::Captured().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    RefusingSchemas, SqliteCarryOverTest,
    testing::Values(
        OtherSchema{"ValueText", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, "
                                 "value TEXT)"},
        OtherSchema{"ValueReal", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, "
                                 "value REAL)"},
        OtherSchema{"ValueInteger", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, "
                                    "value INTEGER)"},
        OtherSchema{"CheckOnValue", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, "
                                    "value CHECK(typeof(value) != 'integer' OR value < 1000))"},
        OtherSchema{"ExtraColumnNeedingAValue",
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value, "
                    "owner TEXT NOT NULL)",
                    "INSERT INTO prefs(key, type, value, owner) VALUES"
                    "('spinshot.Level', 'int', 25, 'me'), ('spinshot.Money', 'int', 900, 'me'),"
                    "('spinshot.Volume', 'float', 0.25, 'me'),"
                    "('spinshot.Skin', 'string', 'gold', 'me')"},
        OtherSchema{"UniqueIndexOnValue",
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                    "CREATE UNIQUE INDEX prefs_value ON prefs(value)"},
        OtherSchema{"KeysComparedWithoutCase", "CREATE TABLE prefs(key TEXT PRIMARY KEY COLLATE "
                                               "NOCASE, type TEXT NOT NULL, value)"}),
    [](const testing::TestParamInfo<OtherSchema>& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferenceStoreTest, RecoveryNeverOverwritesAFileSetAsideBefore)
{
    fs::create_directories(DataDir());
    // Names for this second and the next two, so the store must go on to a counted name.
    std::vector<fs::path> taken;
    std::time_t now = std::time(nullptr);
    for (int second = 0; second < 3; ++second) {
        std::time_t moment = now + second;
        std::tm local{};
        localtime_r(&moment, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        taken.push_back(File().string() + ".corrupt-" + stamp);
        TempDirectory::Write(taken.back(), "earlier " + std::to_string(second));
    }
    TempDirectory::Write(File(), Garbage(4096, 4));

    auto store = OpenStore();

    ASSERT_NE(store, nullptr);
    for (int second = 0; second < 3; ++second)
        EXPECT_EQ(TempDirectory::Read(taken[second]), "earlier " + std::to_string(second));
    std::vector<fs::path> aside = FilesSetAside(DataDir());
    ASSERT_EQ(aside.size(), 4u);
    int newOnes = 0;
    for (const fs::path& path : aside) {
        if (TempDirectory::Read(path) == Garbage(4096, 4)) {
            ++newOnes;
            EXPECT_TRUE(path.string().ends_with("-2")) << path;
        }
    }
    EXPECT_EQ(newOnes, 1);
}

TEST_F(SqlitePreferenceStoreTest, AnEmptyFileIsMovedAsideAndReported)
{
    fs::create_directories(DataDir());
    TempDirectory::Write(File(), "");

    auto store = OpenStore();

    ASSERT_NE(store, nullptr);
    std::vector<fs::path> aside = FilesSetAside(DataDir());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), 0u);
    ASSERT_EQ(CountProblemsLogged(), 1);
    EXPECT_NE(Log::Captured()[0].text.find("empty"), std::string::npos) << Log::Captured()[0].text;
    EXPECT_GT(fs::file_size(File()), 0u) << "the fresh store is set up before it takes the name";
    store->SetInt("coins", 4);
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("coins", -1), 4);
}

// The WAL of a store whose process died before folding it into the file: the writes it holds
// are in no other file.
std::string WalOfAKilledStore(const fs::path& scratch)
{
    fs::path file = scratch / "killed.sqlite";
    sqlite3* database = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database,
                           "PRAGMA journal_mode=WAL;"
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                           "INSERT INTO prefs VALUES('coins', 'int', 120)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(database);
    return TempDirectory::Read(file.string() + "-wal");
}

TEST_F(SqlitePreferenceStoreTest, AWalFoundWithoutItsFileIsKeptAsideNotDropped)
{
    fs::path scratch = directory.Path() / "scratch";
    fs::create_directories(scratch);
    fs::create_directories(DataDir());
    const std::string wal = WalOfAKilledStore(scratch);
    ASSERT_FALSE(wal.empty());
    TempDirectory::Write(File().string() + "-wal", wal);

    auto store = OpenStore();

    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("coins"));
    std::vector<fs::path> aside;
    for (const fs::directory_entry& entry : fs::directory_iterator(DataDir()))
        if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u) << "only the -wal was there to move";
    EXPECT_TRUE(aside[0].string().ends_with("-wal")) << aside[0];
    EXPECT_TRUE(TempDirectory::Read(aside[0]) == wal) << "the -wal set aside changed";
    ASSERT_EQ(CountProblemsLogged(), 1);
    EXPECT_NE(Log::Captured()[0].text.find(aside[0].string()), std::string::npos)
        << Log::Captured()[0].text;
}

TEST_F(SqlitePreferenceStoreTest, WhatAStartKilledWhileSettingUpLeftIsClearedSilently)
{
    fs::create_directories(DataDir());
    TempDirectory::Write(File().string() + ".new", Garbage(3000, 5));
    TempDirectory::Write(File().string() + ".new-wal", Garbage(3000, 6));
    TempDirectory::Write(File().string() + "-shm", Garbage(32768, 7));

    auto store = OpenStore();

    ASSERT_NE(store, nullptr);
    EXPECT_EQ(CountProblemsLogged(), 0);
    EXPECT_TRUE(FilesSetAside(DataDir()).empty());
    EXPECT_FALSE(fs::exists(File().string() + ".new"));
    EXPECT_FALSE(fs::exists(File().string() + ".new-wal"));
    store->SetInt("coins", 8);
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("coins", -1), 8);
}

// A child that runs frames until killed: each frame sets keys and commits, then tells the
// parent its number through the pipe.
[[noreturn]] void RunFramesUntilKilled(const fs::path& dataDir, int pipeOut)
{
    auto opened = SqlitePreferenceStore::Open(dataDir);
    if (!opened.Ok())
        _exit(3);
    SqlitePreferenceStore& store = *opened.Value();
    for (int frame = 1; frame < 1000000; ++frame) {
        store.SetInt(fmt::format("frame{}", frame), frame);
        store.SetInt("lastFrame", frame);
        store.SetFloat("speed", static_cast<float>(frame) * 0.5f);
        store.SetString("note", fmt::format("{:0>3000}", frame));
        store.Commit();
        if (write(pipeOut, &frame, sizeof frame) != sizeof frame)
            _exit(4);
    }
    _exit(0);
}

struct KillPoint
{
    int afterFrame;
    int delayMicroseconds;  // lets the kill land at different places of the frames that follow
};

void PrintTo(const KillPoint& point, std::ostream* out)
{
    *out << "after frame " << point.afterFrame << " + " << point.delayMicroseconds << " us";
}

class SqliteKillTest : public SqlitePreferenceStoreTest,
                       public testing::WithParamInterface<KillPoint>
{};

TEST_P(SqliteKillTest, EveryFrameCommittedBeforeSigkillSurvives)
{
    const int killAfterFrame = GetParam().afterFrame;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(pipeEnds[0]);
        RunFramesUntilKilled(DataDir(), pipeEnds[1]);
    }
    close(pipeEnds[1]);

    int acknowledged = 0;
    int frame = 0;
    bool killed = false;
    while (read(pipeEnds[0], &frame, sizeof frame) == sizeof frame) {
        acknowledged = frame;
        if (!killed && acknowledged >= killAfterFrame) {
            std::this_thread::sleep_for(std::chrono::microseconds(GetParam().delayMicroseconds));
            kill(child, SIGKILL);
            killed = true;
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child stopped on its own before frame " << killAfterFrame;
    ASSERT_GE(acknowledged, killAfterFrame);

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(CountProblemsLogged(), 0);
    EXPECT_TRUE(FilesSetAside(DataDir()).empty());
    // Frames after the last acknowledged one may have committed too, but only whole.
    const int last = store->GetInt("lastFrame", -1);
    ASSERT_GE(last, acknowledged);
    EXPECT_EQ(store->GetFloat("speed", -1.0f), static_cast<float>(last) * 0.5f);
    EXPECT_EQ(store->GetString("note", ""), fmt::format("{:0>3000}", last));
    int missing = 0;
    for (int kept = 1; kept <= last; ++kept)
        if (store->GetInt(fmt::format("frame{}", kept), -1) != kept)
            ++missing;
    EXPECT_EQ(missing, 0) << "frames lost out of " << last;
    EXPECT_FALSE(store->HasKey(fmt::format("frame{}", last + 1)));
}

INSTANTIATE_TEST_SUITE_P(KillPoints, SqliteKillTest,
                         testing::Values(KillPoint{1, 0}, KillPoint{7, 40}, KillPoint{60, 150},
                                         KillPoint{400, 600}, KillPoint{1500, 2500}));

}  // namespace
}  // namespace spinshot
