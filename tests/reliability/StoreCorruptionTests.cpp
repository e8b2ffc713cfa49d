// The real game started on a table of bad stores: each time it starts, plays a level with the
// bot and saves it. A file it cannot read is kept aside byte for byte with one log line naming
// it; one whose table would refuse or convert writes is kept aside the same way, its progress
// carried on; one a later version added to is used as it is; a folder it cannot write gives one
// warning that progress is not saved and is left as it was; a missing folder is made without a
// word.
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "tests/reliability/StoreContents.h"
#include "tests/reliability/StoreProcess.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace spinshot {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLevelKey = "spinshot.Level";
constexpr std::size_t kPageSize = 4096;

std::vector<std::string> PlayOneLevel(const fs::path& dataDir)
{
    return {"--headless",    "--autoplay", "--levels",  "1", "--frames", "3000",
            "--seed",        "5",          "--ad-fill", "0", "--stats",  "--data-dir",
            dataDir.string()};
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Every file in a folder and its bytes.
std::map<std::string, std::string> FolderFiles(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        files[entry.path().filename().string()] = TempDirectory::Read(entry.path());
    return files;
}

// Stores the game itself wrote, made once for the whole table in a folder of their own.
class MadeStores
{
public:
    static const MadeStores& Get()
    {
        static const MadeStores made;
        return made;
    }

    std::string good;       // prefs.sqlite after a level played and a clean exit
    std::string killedWal;  // the -wal of a store whose game was killed in the middle of play

private:
    MadeStores()
    {
        fs::path played = scratch.Path() / "played";
        StoreProcess clean({.arguments = PlayOneLevel(played)}, scratch.Path() / "logs");
        ProcessEnd cleanEnd = clean.Wait();
        EXPECT_EQ(cleanEnd.exitCode, 0) << cleanEnd.errors;
        good = TempDirectory::Read(played / SqlitePreferenceStore::kFileName);

        fs::path killed = scratch.Path() / "killed";
        StoreProcess game({.arguments = PlayOneLevel(killed), .reportCommits = true},
                          scratch.Path() / "logs");
        int acknowledged = 0;
        while (acknowledged < 3) {
            std::optional<std::string> line = game.NextLine(10000);
            if (!line)
                break;
            if (line->starts_with("done "))
                ++acknowledged;
        }
        game.Kill();
        game.Wait();
        killedWal =
            TempDirectory::Read(killed / (std::string(SqlitePreferenceStore::kFileName) + "-wal"));
    }

    TempDirectory scratch;
};

fs::path StoreFile(const fs::path& dataDir)
{
    return dataDir / SqlitePreferenceStore::kFileName;
}

enum class Outcome
{
    SetAside,     // the bad files kept aside, a fresh store saves the level
    CarriedOver,  // the file kept aside, its progress carried into a fresh store that saves on
    Used,         // the file is used as it is, nothing logged
    NotSaved,     // the game plays on without saving; the folder is left as it was
    Made          // the folder is made and the level saved, nothing logged
};

struct BadStore
{
    const char* name;
    Outcome outcome;
    // Puts the bad store in place; the folder does not exist yet.
    std::function<void(const fs::path& dataDir)> make;
    bool unprivileged = false;  // run as a user for whom folder permissions count
};

// A player at level 3 with 900 coins, in a table a later version or another program made.
constexpr int kProgressLevel = 3;
constexpr int kProgressCoins = 900;

void PutProgressIn(const fs::path& dataDir, const std::string& schema)
{
    fs::create_directories(dataDir);
    sqlite3* database = nullptr;
    sqlite3_open_v2(StoreFile(dataDir).c_str(), &database,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string sql = schema + ";INSERT INTO prefs(key, type, value) VALUES('spinshot.Level', " +
                      "'int', " + std::to_string(kProgressLevel) + "), ('spinshot.Money', 'int', " +
                      std::to_string(kProgressCoins) + ")";
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close_v2(database);
}

void PrintTo(const BadStore& store, std::ostream* out)
{
    *out << store.name;
}

void PutStore(const fs::path& dataDir, const std::string& bytes)
{
    fs::create_directories(dataDir);
    TempDirectory::Write(StoreFile(dataDir), bytes);
}

std::string Flipped(std::string bytes, std::size_t from, std::size_t count)
{
    for (std::size_t i = from; i < from + count && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(~static_cast<unsigned char>(bytes[i]));
    return bytes;
}

std::string Garbage(std::size_t size)
{
    std::mt19937 random(77);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

std::string OtherProgramsDatabase(const fs::path& scratchFile)
{
    sqlite3* database = nullptr;
    sqlite3_open_v2(scratchFile.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    nullptr);
    EXPECT_EQ(sqlite3_exec(database,
                           "CREATE TABLE scores(player TEXT, points INTEGER);"
                           "INSERT INTO scores VALUES('tank', 9000)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close_v2(database);
    return TempDirectory::Read(scratchFile);
}

const BadStore kBadStores[] = {
    {"Empty", Outcome::SetAside, [](const fs::path& dir) { PutStore(dir, ""); }},
    {"TruncatedToHalf", Outcome::SetAside,
     [](const fs::path& dir) {
         const std::string& good = MadeStores::Get().good;
         PutStore(dir, good.substr(0, good.size() / 2));
     }},
    {"TruncatedAtAPageBoundary", Outcome::SetAside,
     [](const fs::path& dir) {
         const std::string& good = MadeStores::Get().good;
         ASSERT_GE(good.size(), 3 * kPageSize) << "the store has lost its last page";
         PutStore(dir, good.substr(0, good.size() - kPageSize));
     }},
    {"Garbage", Outcome::SetAside, [](const fs::path& dir) { PutStore(dir, Garbage(12288)); }},
    // Page size, format versions and payload fractions.
    {"FlippedHeaderBytes", Outcome::SetAside,
     [](const fs::path& dir) { PutStore(dir, Flipped(MadeStores::Get().good, 16, 8)); }},
    // The b-tree header of the prefs table's page: its kind, free space and cell count.
    {"FlippedPageBytes", Outcome::SetAside,
     [](const fs::path& dir) { PutStore(dir, Flipped(MadeStores::Get().good, kPageSize, 8)); }},
    {"JsonFile", Outcome::SetAside,
     [](const fs::path& dir) {
         PutStore(dir, R"({"spinshot.Level": 12, "spinshot.Money": 340})"
                       "\n");
     }},
    {"AnotherSchema", Outcome::SetAside,
     [](const fs::path& dir) {
         fs::create_directories(dir);
         PutStore(dir, OtherProgramsDatabase(dir / "other.sqlite"));
         fs::remove(dir / "other.sqlite");
     }},
    {"StrayWal", Outcome::SetAside,
     [](const fs::path& dir) {
         const std::string& wal = MadeStores::Get().killedWal;
         ASSERT_FALSE(wal.empty()) << "the killed game left no -wal";
         fs::create_directories(dir);
         TempDirectory::Write(StoreFile(dir).string() + "-wal", wal);
     }},
    {"LaterVersionBesideTheTable", Outcome::Used,
     [](const fs::path& dir) {
         PutProgressIn(dir, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value, "
                            "changed TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP);"
                            "CREATE INDEX prefs_type ON prefs(type);"
                            "CREATE TABLE achievements(name TEXT, at INTEGER)");
     }},
    {"ValueColumnOfText", Outcome::CarriedOver,
     [](const fs::path& dir) {
         PutProgressIn(dir, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, "
                            "value TEXT)");
     }},
    {"CheckRefusingMoreCoins", Outcome::CarriedOver,
     [](const fs::path& dir) {
         PutProgressIn(dir, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, "
                            "value CHECK(typeof(value) != 'integer' OR value <= 900))");
     }},
    {"ReadOnlyFolder", Outcome::NotSaved,
     [](const fs::path& dir) {
         PutStore(dir, MadeStores::Get().good);
         fs::permissions(StoreFile(dir),
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
     },
     true},
    {"FolderUnderAPlainFile", Outcome::NotSaved,
     [](const fs::path& dir) {
         fs::create_directories(dir.parent_path());
         TempDirectory::Write(dir, "a file where the data folder should be");
     }},
    {"MissingFolder", Outcome::Made, [](const fs::path&) {}},
};

class StoreCorruption : public testing::TestWithParam<BadStore>
{
protected:
    void SetUp() override
    {
        // A user without rights of its own must reach the folders.
        fs::permissions(directory.Path(), fs::perms::owner_all | fs::perms::group_read |
                                              fs::perms::group_exec | fs::perms::others_read |
                                              fs::perms::others_exec);
    }
    void TearDown() override
    {
        std::error_code error;
        fs::permissions(DataDir(), fs::perms::owner_all, fs::perm_options::add, error);
    }

    fs::path DataDir() const { return directory.Path() / "nested" / "data"; }

    TempDirectory directory;
};

TEST_P(StoreCorruption, TheGameStartsKeepsWhatItCannotReadSaysSoOnceAndPlays)
{
    const BadStore& bad = GetParam();
    bad.make(DataDir());
    ASSERT_FALSE(HasFatalFailure());
    const std::map<std::string, std::string> before =
        fs::is_directory(DataDir()) ? FolderFiles(DataDir()) : std::map<std::string, std::string>{};

    StoreProcess game({.arguments = PlayOneLevel(DataDir()), .unprivileged = bad.unprivileged},
                      directory.Path() / "logs");
    ProcessEnd end = game.Wait();

    ASSERT_EQ(end.exitCode, 0) << end.errors;
    const bool progressKept = bad.outcome == Outcome::CarriedOver || bad.outcome == Outcome::Used;
    const int expectedLevel = progressKept ? kProgressLevel + 1 : 2;
    EXPECT_NE(end.output.find(fmt::format("level {}:", expectedLevel - 1)), std::string::npos)
        << "the bot did not play the level saved\n"
        << end.output << end.errors;
    std::vector<std::string> logged = Lines(end.errors);
    switch (bad.outcome) {
    case Outcome::SetAside:
    case Outcome::CarriedOver: {
        ASSERT_EQ(logged.size(), 1u) << end.errors;
        EXPECT_NE(logged[0].find(bad.outcome == Outcome::SetAside
                                     ? "could not be read"
                                     : "could not keep what the game writes"),
                  std::string::npos)
            << logged[0];
        EXPECT_NE(logged[0].find(StoreFile(DataDir()).string()), std::string::npos) << logged[0];
        // Each bad file is found again aside, under one new name, with the same bytes.
        static const std::regex asideName(R"((prefs\.sqlite\.corrupt-\d{8}-\d{6}(?:-\d+)?)(.*))");
        std::map<std::string, std::string> asideBySuffix;
        std::set<std::string> asideNames;
        for (const auto& [name, bytes] : FolderFiles(DataDir())) {
            std::smatch parts;
            if (!std::regex_match(name, parts, asideName))
                continue;
            asideNames.insert(parts[1]);
            asideBySuffix[parts[2]] = bytes;
        }
        ASSERT_EQ(asideNames.size(), 1u) << "the bad files are not under one new name";
        std::map<std::string, std::string> expected;
        for (const auto& [name, bytes] : before)
            if (name.starts_with(SqlitePreferenceStore::kFileName))
                expected[name.substr(std::string(SqlitePreferenceStore::kFileName).size())] = bytes;
        EXPECT_TRUE(asideBySuffix == expected) << "the files kept aside are not the bad ones";
        EXPECT_NE(logged[0].find(*asideNames.begin()), std::string::npos) << logged[0];
        break;
    }
    case Outcome::Used:
        EXPECT_TRUE(logged.empty()) << end.errors;
        for (const auto& [name, bytes] : FolderFiles(DataDir()))
            EXPECT_FALSE(name.starts_with("prefs.sqlite.corrupt-")) << name << " was set aside";
        break;
    case Outcome::NotSaved:
        ASSERT_EQ(logged.size(), 1u) << end.errors;
        EXPECT_NE(logged[0].find("Progress will not be saved"), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find(DataDir().string()), std::string::npos) << logged[0];
        if (fs::is_directory(DataDir()))
            EXPECT_TRUE(FolderFiles(DataDir()) == before) << "the folder changed";
        else
            EXPECT_EQ(TempDirectory::Read(DataDir()), "a file where the data folder should be");
        return;
    case Outcome::Made:
        EXPECT_TRUE(logged.empty()) << end.errors;
        break;
    }
    Result<StoreContents> saved = StoreContents::Read(DataDir());
    ASSERT_TRUE(saved.Ok()) << saved.Error();
    EXPECT_EQ(saved.Value().Integrity(), "ok");
    EXPECT_EQ(StoreContents::IntOf(saved.Value().Rows(), kLevelKey, -1), expectedLevel)
        << "the level played was not saved";
    if (progressKept) {
        EXPECT_GE(StoreContents::IntOf(saved.Value().Rows(), "spinshot.Money", -1), kProgressCoins)
            << "the coins were lost";
    }
}

INSTANTIATE_TEST_SUITE_P(BadStores, StoreCorruption, testing::ValuesIn(kBadStores),
                         [](const testing::TestParamInfo<BadStore>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace spinshot
