// Bad input to the real executable: flags it cannot use and settings files under --content-dir
// with one value broken, or replaced by something that is no settings file at all. Each stops the
// start with exit code 2 and one message naming the flag, or the file and the key, before
// anything is saved; none crashes or hangs. Files of the data folder that another program has
// replaced cost one warning, and the game plays on.
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/app/SpinshotProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace spinshot {
namespace {

// This file sits in tests/reliability/; the shipped settings are at the checkout's top.
const std::filesystem::path kShippedContent =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";

// Each run here plays a few frames: far longer means it hangs, on a pipe for instance.
constexpr int kTimeoutSeconds = 60;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class BadInput : public testing::Test
{
protected:
    void SetUp() override
    {
        // Parameterised names hold a slash.
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        folder = std::filesystem::temp_directory_path() /
                 ("spinshot-bad-input-" + std::to_string(getpid()) + "-" + test);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::copy(kShippedContent, ContentDir(),
                              std::filesystem::copy_options::recursive);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path ContentDir() const { return folder / "content"; }
    std::filesystem::path DataDir() const { return folder / "data"; }
    std::string Folders() const
    {
        return " --content-dir " + ContentDir().string() + " --data-dir " + DataDir().string();
    }

    std::filesystem::path folder;
};

// The harness's copy of the shipped settings plays: every refusal below comes from the one
// value each case breaks.
TEST_F(BadInput, TheUntouchedCopyOfTheSettingsPlays)
{
    RunResult run = RunSpinshot("--headless --frames 5 --seed 1" + Folders(), Capture::Everything,
                                "", kTimeoutSeconds);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

struct FlagCase
{
    const char* name;
    const char* arguments;
    const char* named;  // the flag, or the stray argument, the message must name
};

class BadFlag : public BadInput, public testing::WithParamInterface<FlagCase>
{};

TEST_P(BadFlag, ExitsWithTwoAndOneMessageNamingTheFlag)
{
    std::string arguments = GetParam().arguments;
    std::size_t folderMark = arguments.find("{folder}");
    if (folderMark != std::string::npos)
        arguments.replace(folderMark, 8, folder.string());

    RunResult run = RunSpinshot(arguments, Capture::ErrorsOnly, "", kTimeoutSeconds);

    EXPECT_EQ(run.exitCode, 2) << run.output;
    std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 2u) << run.output;
    EXPECT_TRUE(lines[0].starts_with("spinshot: ")) << run.output;
    EXPECT_NE(lines[0].find(GetParam().named), std::string::npos) << run.output;
    EXPECT_EQ(lines[1], "Run with --help for the options.");
}

// Beyond the cases of the command-line suite (numbers of --frames, --seed, --levels, --ad-fill,
// --ad-delay and an unknown flag), each with --frames 1 where it may stand, so that a flag let
// through by mistake ends the run at once instead of playing on.
INSTANTIATE_TEST_SUITE_P(
    Flags, BadFlag,
    testing::Values(
        FlagCase{"SizeWithoutHeight", "--frames 1 --size 540", "--size"},
        FlagCase{"SizeBelowTheSmallest", "--frames 1 --size 99x960", "--size"},
        FlagCase{"SizeAboveTheLargest", "--frames 1 --size 540x9000", "--size"},
        FlagCase{"SizeWithLetters", "--frames 1 --size axb", "--size"},
        FlagCase{"LanguageNotShipped", "--headless --frames 1 --lang fr", "--lang"},
        FlagCase{"LanguageWithoutValue", "--headless --frames 1 --lang", "--lang"},
        FlagCase{"ContentFolderMissing", "--headless --frames 1 --content-dir {folder}/absent",
                 "--content-dir"},
        FlagCase{"ContentFolderIsAFile",
                 "--headless --frames 1 --content-dir {folder}/content/game.json", "--content-dir"},
        FlagCase{"DataFolderWithoutValue", "--headless --frames 1 --data-dir", "--data-dir"},
        FlagCase{"LevelsAsAFraction", "--headless --frames 1 --autoplay --levels 2.5", "--levels"},
        FlagCase{"FramesInExponentForm", "--headless --frames 1e3", "--frames"},
        FlagCase{"FramesBeyondSixtyFourBits", "--headless --frames 99999999999999999999",
                 "--frames"},
        FlagCase{"SeedAsAFraction", "--headless --frames 1 --seed 1.5", "--seed"},
        FlagCase{"SeedBelowZero", "--headless --frames 1 --seed -1", "--seed"},
        FlagCase{"SeedBeyondSixtyFourBits", "--headless --frames 1 --seed 99999999999999999999",
                 "--seed"},
        FlagCase{"AdDelayWithAUnit", "--headless --frames 1 --ad-delay 1s", "--ad-delay"},
        FlagCase{"AdFillWithoutValue", "--headless --frames 1 --ad-fill", "--ad-fill"},
        FlagCase{"HeadlessGivenAWord", "--frames 1 --headless=maybe", "--headless"},
        FlagCase{"ScreenshotWithoutAWindow", "--headless --frames 1 --screenshot {folder}/a.png",
                 "--screenshot"},
        FlagCase{"StrayValueAfterASwitch", "--headless --frames 1 --fps 3", "3"},
        FlagCase{"FixedStepGivenAWord", "--frames 1 --fixed-step=maybe", "--fixed-step"},
        // Pictures at moments: each part of WHEN:FILE and WHEN:COUNT:FOLDER, and the window.
        FlagCase{"ScreenshotAtWithoutAFile", "--frames 1 --screenshot-at 30", "--screenshot-at"},
        FlagCase{"ScreenshotAtFrameZero", "--frames 1 --screenshot-at 0:{folder}/a.png",
                 "--screenshot-at"},
        FlagCase{"ScreenshotAtAnUnknownMoment", "--frames 1 --screenshot-at boom+3:{folder}/a.png",
                 "--screenshot-at"},
        FlagCase{"ScreenshotAtBeforeAMoment", "--frames 1 --screenshot-at hit-3:{folder}/a.png",
                 "--screenshot-at"},
        FlagCase{"ScreenshotAtWithoutAWindow",
                 "--headless --frames 1 --screenshot-at 1:{folder}/a.png", "--screenshot-at"},
        FlagCase{"ClipOfNoPictures", "--frames 1 --clip-frames hit:0:{folder}/clip",
                 "--clip-frames"},
        FlagCase{"ClipWithoutAFolder", "--frames 1 --clip-frames hit:3", "--clip-frames"},
        FlagCase{"ClipWithoutAWindow", "--headless --frames 1 --clip-frames 1:3:{folder}/clip",
                 "--clip-frames"},
        // The bot's flags without the bot would be dropped without a word.
        FlagCase{"LevelsWithoutTheBot", "--headless --frames 1 --levels 2 --data-dir {folder}/d",
                 "--levels requires --autoplay"},
        FlagCase{"ShopWithoutTheBot", "--headless --frames 1 --shop --data-dir {folder}/d",
                 "--shop requires --autoplay"},
        FlagCase{"BotMissesWithoutTheBot",
                 "--headless --frames 1 --bot-misses 1 --data-dir {folder}/d",
                 "--bot-misses requires --autoplay"},
        FlagCase{"MonkeyWithoutTheBot", "--headless --frames 1 --monkey --data-dir {folder}/d",
                 "--monkey requires --autoplay"},
        // An empty folder would quietly be the per-user one.
        FlagCase{"DataFolderEmpty", "--headless --frames 1 --data-dir ''", "--data-dir"}),
    [](const testing::TestParamInfo<FlagCase>& info) { return info.param.name; });

// SQLite opens no database whose full path passes 504 bytes, and the store sets a new file up
// as prefs.sqlite.new: 487 bytes is the longest data folder that keeps progress.
TEST_F(BadInput, ADataFolderTooLongForSqliteIsRefusedWithBothLengths)
{
    // Folders of at most 200 bytes a name, none of them empty.
    auto pathOfLength = [this](std::size_t length) {
        std::filesystem::path path = folder / "long";
        std::size_t left = length - path.string().size();
        while (left > 0) {
            std::size_t name = std::min<std::size_t>(left - 1, 200);
            if (left - 1 - name == 1)
                --name;
            path /= std::string(name, 'd');
            left -= name + 1;
        }
        return path;
    };
    std::filesystem::path longest = pathOfLength(487);
    std::filesystem::path tooLong = pathOfLength(488);
    ASSERT_EQ(longest.string().size(), 487u);
    ASSERT_EQ(tooLong.string().size(), 488u);
    ASSERT_FALSE(SqlitePreferenceStore::Open(tooLong).Ok()) << "the limit is SQLite's own";
    std::filesystem::create_directory_symlink(tooLong, folder / "short");

    for (const std::filesystem::path& refusedFolder : {tooLong, folder / "short"}) {
        RunResult run = RunSpinshot("--headless --frames 5 --data-dir " + refusedFolder.string(),
                                    Capture::ErrorsOnly, "", kTimeoutSeconds);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        std::vector<std::string> lines = Lines(run.output);
        ASSERT_EQ(lines.size(), 2u) << run.output;
        EXPECT_TRUE(lines[0].starts_with("spinshot: --data-dir: the data folder " +
                                         tooLong.string() + " is 488 bytes long"))
            << "a link is resolved as SQLite resolves it: " << run.output;
        EXPECT_NE(lines[0].find("at most 487 bytes"), std::string::npos) << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(tooLong / "spinshot.lock")) << "refused before the run";

    RunResult played = RunSpinshot("--headless --frames 5 --data-dir " + longest.string(),
                                   Capture::Everything, "", kTimeoutSeconds);
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_TRUE(std::filesystem::exists(longest / "prefs.sqlite"));
}

enum class Edit
{
    Set,          // the value at `pointer` becomes `text`, read as JSON
    Erase,        // the value at `pointer` goes
    RemoveFile,   // the whole file goes
    Overwrite,    // the file's text becomes `text`
    AppendNul,    // a NUL byte and then `text` follow the file's own text
    Oversize,     // the file's own text, then spaces to one byte past the size limit
    Directory,    // an empty folder stands in the file's place
    Fifo,         // a named pipe that nothing writes to
    LinkToDevice  // a symbolic link to the device named by `text`
};

struct ContentCase
{
    const char* name;
    const char* file;
    Edit edit;
    const char* pointer;  // a JSON pointer into the file
    const char* text;
    const char* named;  // the key the message names in quotes, or another piece it must hold
};

class BadContent : public BadInput, public testing::WithParamInterface<ContentCase>
{
protected:
    void Break(const ContentCase& c) const
    {
        std::filesystem::path path = ContentDir() / c.file;
        // Through a link, where the case's name says so, as a packager's symlinked content would.
        bool linked = std::string_view(c.name).starts_with("LinkTo");
        std::filesystem::path made = linked ? folder / (std::string(c.file) + ".thing") : path;
        switch (c.edit) {
        case Edit::RemoveFile:
            std::filesystem::remove(path);
            return;
        case Edit::Overwrite:
            std::ofstream(path, std::ios::trunc) << c.text;
            return;
        case Edit::AppendNul:
            std::ofstream(path, std::ios::app | std::ios::binary) << '\0' << c.text;
            return;
        case Edit::Oversize: {
            constexpr std::size_t kLimit = 16 * 1024 * 1024;
            std::size_t size = std::filesystem::file_size(path);
            std::ofstream(path, std::ios::app | std::ios::binary)
                << std::string(kLimit + 1 - size, ' ');
            return;
        }
        case Edit::Directory:
        case Edit::Fifo:
            std::filesystem::remove(path);
            if (c.edit == Edit::Directory)
                std::filesystem::create_directory(made);
            else
                ASSERT_EQ(mkfifo(made.c_str(), 0644), 0) << made;
            if (linked)
                std::filesystem::create_symlink(made, path);
            return;
        case Edit::LinkToDevice:
            std::filesystem::remove(path);
            std::filesystem::create_symlink(c.text, path);
            return;
        case Edit::Set:
        case Edit::Erase:
            break;
        }
        nlohmann::json settings = nlohmann::json::parse(std::ifstream(path));
        nlohmann::json::json_pointer pointer(c.pointer);
        if (c.edit == Edit::Set) {
            settings[pointer] = nlohmann::json::parse(c.text);
        } else {
            ASSERT_TRUE(settings.contains(pointer)) << c.pointer << " is not in " << c.file;
            nlohmann::json& parent = settings[pointer.parent_pointer()];
            if (parent.is_array())
                parent.erase(std::stoul(pointer.back()));
            else
                parent.erase(pointer.back());
        }
        std::ofstream(path, std::ios::trunc) << settings.dump(2);
    }
};

TEST_P(BadContent, ExitsWithTwoAndOneMessageNamingTheFileAndTheKey)
{
    const ContentCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Break(c));

    RunResult run = RunSpinshot("--headless --frames 5 --seed 1" + Folders(), Capture::ErrorsOnly,
                                "", kTimeoutSeconds);

    EXPECT_EQ(run.exitCode, 2) << run.output;
    std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 1u) << run.output;
    EXPECT_TRUE(lines[0].starts_with("spinshot: " + (ContentDir() / c.file).string() + ": "))
        << run.output;
    EXPECT_NE(lines[0].find(c.named), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "prefs.sqlite"))
        << "settings are checked before the store is opened";
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadContent,
    testing::Values(
        ContentCase{"TextForASpeed", "game.json", Edit::Set, "/tank/speed", R"("fast")",
                    "'tank.speed': expected a number"},
        ContentCase{"ThirdStartPiece", "game.json", Edit::Set, "/startPieces", "3",
                    "'startPieces': expected a whole number from 1 to 2"},
        ContentCase{"ColourByName", "game.json", Edit::Set, "/themes/0/wall", R"("blue")",
                    "'themes.0.wall': expected a colour"},
        ContentCase{"CurveBeyondAFloat", "game.json", Edit::Set, "/tower/speedCurve",
                    "[[0, 1e39], [1, 1]]", "'tower.speedCurve': expected a curve"},
        ContentCase{"ThemeWithoutAColour", "game.json", Edit::Erase, "/themes/0/wall", "",
                    "'themes.0.wall': expected a colour"},
        ContentCase{"ThreeCores", "game.json", Edit::Erase, "/cores/0", "", "'cores'"},
        ContentCase{"OnePriceShort", "game.json", Edit::Erase, "/shop/prices/0", "",
                    "'shop.prices': expected one price per skin"},
        ContentCase{"OnePictureTooMany", "game.json", Edit::Set, "/shop/pictures/-", R"("#FFFFFF")",
                    "'shop.pictures': expected one picture"},
        ContentCase{"MisspeltKey", "game.json", Edit::Set, "/tank/sped", "6",
                    "'tank.sped': unknown: expected one of hullColor, speed, trackColor"},
        ContentCase{"SectionNothingReads", "game.json", Edit::Set, "/tanks", R"({"speed": 6})",
                    "'tanks': unknown"},
        ContentCase{"MalformedGameFile", "game.json", Edit::Overwrite, "", R"({"startPieces": 2,)",
                    "is not valid JSON"},
        ContentCase{"FillRateAboveOne", "ads.json", Edit::Set, "/fillRate", "1.5",
                    "'fillRate': expected a number from 0 to 1"},
        ContentCase{"AdvertiserNotOnTheWeb", "ads.json", Edit::Set, "/advertiserAddress",
                    R"("file:///etc/passwd")", "'advertiserAddress'"},
        ContentCase{"BlankCloseButton", "ads.json", Edit::Set, "/overlay/close/ru", R"("")",
                    "'overlay.close': expected a text that is not empty"},
        ContentCase{"MisspeltAdUnit", "ads.json", Edit::Set, "/units/bannr", R"("x")",
                    "'units.bannr': unknown"},
        ContentCase{"AdsAsAList", "ads.json", Edit::Overwrite, "", "[1, 2]",
                    "expected an object of settings"},
        ContentCase{"NumberForAText", "texts.json", Edit::Set, "/texts/0/en", "5",
                    "'texts.0.en': expected a text"},
        ContentCase{"RepeatedTextKey", "texts.json", Edit::Set, "/texts/1/key", R"("Buy")",
                    "'texts.1.key': expected a key used once"},
        ContentCase{"ThirdLanguage", "texts.json", Edit::Set, "/texts/0/de", R"("Kaufen")",
                    "'texts.0.de': unknown: expected one of en, key, ru"},
        ContentCase{"TextsMissing", "texts.json", Edit::RemoveFile, "", "", "missing"},
        // The menu's and the game screen's links go to the system's opener: the web only, and
        // never a text the opener would take for one of its options.
        ContentCase{"MenuLinkToAFile", "game.json", Edit::Set, "/menu/linkUrl",
                    R"("file:///etc/passwd")", "'menu.linkUrl': expected an http:// or https://"},
        ContentCase{"StoreLinkTakenForAnOption", "game.json", Edit::Set, "/menu/storeUrl",
                    R"("--manual")", "'menu.storeUrl': expected an http:// or https://"},
        ContentCase{"PolicyInAnotherScheme", "game.json", Edit::Set, "/menu/policyUrl",
                    "\"javascript:alert(1)\"", "'menu.policyUrl'"},
        ContentCase{"SocialLinkWithASpace", "game.json", Edit::Set, "/menu/secondPageUrl",
                    R"("https://example.com/a b")", "'menu.secondPageUrl'"},
        ContentCase{"GameScreenLinkSchemeOnly", "game.json", Edit::Set, "/interface/firstLinkUrl",
                    R"("https://")", "'interface.firstLinkUrl'"},
        ContentCase{"GameScreenLinkAsANumber", "game.json", Edit::Set, "/interface/secondLinkUrl",
                    "7", "'interface.secondLinkUrl'"},
        // What stands in a file's place: read, each of these would hang the start, read without
        // end or abort.
        ContentCase{"Folder", "game.json", Edit::Directory, "", "", "is a directory"},
        ContentCase{"NamedPipe", "texts.json", Edit::Fifo, "", "", "is a named pipe"},
        ContentCase{"LinkToADevice", "ads.json", Edit::LinkToDevice, "", "/dev/zero",
                    "is a character device"},
        ContentCase{"LinkToAFolder", "texts.json", Edit::Directory, "", "", "is a directory"},
        ContentCase{"LinkToANamedPipe", "game.json", Edit::Fifo, "", "", "is a named pipe"},
        ContentCase{"LargerThanAnySettings", "game.json", Edit::Oversize, "", "",
                    "is larger than 16 MiB"},
        ContentCase{"NulThenGarbage", "ads.json", Edit::AppendNul, "", R"({"fillRate": 7})",
                    "is not valid JSON: a NUL byte"}),
    [](const testing::TestParamInfo<ContentCase>& info) { return info.param.name; });

enum class Stand
{
    LinkToAFile,   // a symbolic link to a file of another program's
    DanglingLink,  // a symbolic link to a name where nothing is yet
    NamedPipe,     // a pipe that nothing reads
    LinkToAPipe,   // a symbolic link to one
    Folder         // a folder of the same name
};

struct FolderFileCase
{
    const char* name;
    const char* file;  // in the data folder
    Stand stand;
};

class BadDataFolderFile : public BadInput, public testing::WithParamInterface<FolderFileCase>
{
protected:
    std::filesystem::path Outside() const { return folder / "someone-elses"; }
};

// The lock file and the analytics file are written at start-up. Written through a link, they
// would empty or grow another program's file; opened as pipes, they would hold the first frame.
TEST_P(BadDataFolderFile, GetsOneWarningAndIsLeftAsItWasWhileTheGamePlays)
{
    const FolderFileCase& c = GetParam();
    std::filesystem::path path = DataDir() / c.file;
    std::filesystem::create_directories(DataDir());
    const std::string theirs = "another program's bytes\n";
    switch (c.stand) {
    case Stand::LinkToAFile:
        std::ofstream(Outside()) << theirs;
        std::filesystem::create_symlink(Outside(), path);
        break;
    case Stand::DanglingLink:
        std::filesystem::create_symlink(Outside(), path);
        break;
    case Stand::NamedPipe:
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        break;
    case Stand::LinkToAPipe:
        ASSERT_EQ(mkfifo(Outside().c_str(), 0644), 0);
        std::filesystem::create_symlink(Outside(), path);
        break;
    case Stand::Folder:
        std::filesystem::create_directory(path);
        break;
    }

    RunResult run = RunSpinshot("--headless --frames 30 --seed 1" + Folders(), Capture::ErrorsOnly,
                                "", kTimeoutSeconds);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    int naming = 0;
    for (const std::string& line : Lines(run.output))
        naming += line.find(path.string()) != std::string::npos;
    EXPECT_EQ(naming, 1) << run.output;
    EXPECT_NE(run.output.find("[warning] "), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "prefs.sqlite")) << "the game played on";
    std::filesystem::file_status status = std::filesystem::symlink_status(path);
    switch (c.stand) {
    case Stand::LinkToAFile: {
        EXPECT_TRUE(std::filesystem::is_symlink(status));
        std::ifstream in(Outside());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), theirs);
        break;
    }
    case Stand::DanglingLink:
        EXPECT_TRUE(std::filesystem::is_symlink(status));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Outside())))
            << "nothing is made through the link";
        break;
    case Stand::NamedPipe:
        EXPECT_TRUE(std::filesystem::is_fifo(status));
        break;
    case Stand::LinkToAPipe:
        EXPECT_TRUE(std::filesystem::is_symlink(status));
        EXPECT_TRUE(std::filesystem::is_fifo(Outside()));
        break;
    case Stand::Folder:
        EXPECT_TRUE(std::filesystem::is_directory(status));
        EXPECT_TRUE(std::filesystem::is_empty(path));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadDataFolderFile,
    testing::Values(FolderFileCase{"LockLinkedToAFile", "spinshot.lock", Stand::LinkToAFile},
                    FolderFileCase{"LockLinkedToNothing", "spinshot.lock", Stand::DanglingLink},
                    FolderFileCase{"LockAPipe", "spinshot.lock", Stand::NamedPipe},
                    FolderFileCase{"LockLinkedToAPipe", "spinshot.lock", Stand::LinkToAPipe},
                    FolderFileCase{"LockAFolder", "spinshot.lock", Stand::Folder},
                    FolderFileCase{"AnalyticsLinkedToAFile", "analytics.jsonl", Stand::LinkToAFile},
                    FolderFileCase{"AnalyticsLinkedToNothing", "analytics.jsonl",
                                   Stand::DanglingLink},
                    FolderFileCase{"AnalyticsAPipe", "analytics.jsonl", Stand::NamedPipe},
                    FolderFileCase{"AnalyticsLinkedToAPipe", "analytics.jsonl", Stand::LinkToAPipe},
                    FolderFileCase{"AnalyticsAFolder", "analytics.jsonl", Stand::Folder}),
    [](const testing::TestParamInfo<FolderFileCase>& info) { return info.param.name; });

// A value in the store that no game wrote (another program's, or a damaged file's): the game
// plays, puts it right with one log line and saves the corrected value.
struct StoredValueCase
{
    const char* name;
    const char* key;
    int stored;
    int least;  // the value kept afterwards lies within least..most
    int most;
};

void PrintTo(const StoredValueCase& c, std::ostream* out)
{
    *out << c.name;
}

class HostileStoredValue : public BadInput, public testing::WithParamInterface<StoredValueCase>
{
protected:
    void Store(const std::string& key, int value)
    {
        std::filesystem::create_directories(DataDir());
        Result<std::unique_ptr<SqlitePreferenceStore>> store =
            SqlitePreferenceStore::Open(DataDir());
        ASSERT_TRUE(store.Ok()) << store.Error();
        store.Value()->SetInt("spinshot." + key, value);
        // The consent is given, so the bot goes straight to the game.
        store.Value()->SetInt("spinshot.PrivacyPolicyOnStart", 1);
        store.Value()->Commit();
    }
    int Stored(const std::string& key)
    {
        Result<std::unique_ptr<SqlitePreferenceStore>> store =
            SqlitePreferenceStore::Open(DataDir());
        EXPECT_TRUE(store.Ok()) << store.Error();
        return store.Ok() ? store.Value()->GetInt("spinshot." + key, -12345) : -12345;
    }
};

TEST_P(HostileStoredValue, IsPutRightWithOneLineAndTheGamePlays)
{
    const StoredValueCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Store(c.key, c.stored));

    RunResult run = RunSpinshot("--headless --autoplay --frames 600 --seed 3" + Folders(),
                                Capture::Everything, "", kTimeoutSeconds);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string said = "The stored '" + std::string(c.key) + "' was " + std::to_string(c.stored);
    std::vector<std::string> lines = Lines(run.output);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&said](const std::string& line) {
                                return line.find(said) != std::string::npos;
                            }),
              1)
        << run.output;
    int kept = Stored(c.key);
    EXPECT_GE(kept, c.least);
    EXPECT_LE(kept, c.most);
}

INSTANTIATE_TEST_SUITE_P(
    Values, HostileStoredValue,
    // The bot plays the first short levels in the run's 600 frames.
    testing::Values(StoredValueCase{"LevelFarBelow", "Level", -20, 1, 5},
                    StoredValueCase{"LevelBelow", "Level", -5, 1, 5},
                    StoredValueCase{"LevelZero", "Level", 0, 1, 5},
                    StoredValueCase{"LevelFarAbove", "Level", 100000, 500, 500},
                    StoredValueCase{"LevelLargestInt", "Level", 2147483647, 500, 500},
                    StoredValueCase{"MoneyNegative", "Money", -5, 0, 1000},
                    StoredValueCase{"MoneySmallestInt", "Money", -2147483647 - 1, 0, 1000},
                    StoredValueCase{"SoundSwitchOddValue", "SoundOn", 7, 1, 1},
                    StoredValueCase{"PatternsSwitchOddValue", "PaintPatterns", 7, 1, 1},
                    StoredValueCase{"SkinNotOwned", "CurrentSkin", 40, 0, 0}),
    [](const testing::TestParamInfo<StoredValueCase>& info) { return info.param.name; });

TEST_F(HostileStoredValue, ALevelBelowOneIsPlayedAsLevelOneAndItsCompletionSavesTwo)
{
    ASSERT_NO_FATAL_FAILURE(Store("Level", -20));

    RunResult run = RunSpinshot("--headless --autoplay --levels 1 --seed 3" + Folders(),
                                Capture::Everything, "", kTimeoutSeconds);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Stored("Level"), 2);
}

// Even at the tallest tower the game builds, a SIGTERM ends the run at the end of its frame,
// with the progress saved: timeout's own SIGKILL, 10 s later, is never needed.
TEST_F(HostileStoredValue, ASigtermAtTheLargestLevelEndsTheRunAndKeepsTheLevel)
{
    ASSERT_NO_FATAL_FAILURE(Store("Level", 2147483647));

    RunResult run = RunSpinshot("--headless --autoplay --seed 3" + Folders(), Capture::ErrorsOnly,
                                "timeout --preserve-status -s TERM -k 10 1", kTimeoutSeconds);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Stored("Level"), 500);
}

}  // namespace
}  // namespace spinshot
