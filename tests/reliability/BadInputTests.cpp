// Bad input to the real executable: flags it cannot use and settings files under --content-dir
// with one value broken. Each stops the start with exit code 2 and one message naming the flag,
// or the file and the key, before anything is saved; none crashes.
#include "tests/app/SpinshotProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace spinshot {
namespace {

// This file sits in tests/reliability/; the shipped settings are at the checkout's top.
const std::filesystem::path kShippedContent =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";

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
    RunResult run = RunSpinshot("--headless --frames 5 --seed 1" + Folders());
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

    RunResult run = RunSpinshot(arguments, Capture::ErrorsOnly);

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
        FlagCase{"StrayValueAfterASwitch", "--headless --frames 1 --fps 3", "3"}),
    [](const testing::TestParamInfo<FlagCase>& info) { return info.param.name; });

enum class Edit
{
    Set,         // the value at `pointer` becomes `text`, read as JSON
    Erase,       // the value at `pointer` goes
    RemoveFile,  // the whole file goes
    Overwrite    // the file's text becomes `text`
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
        if (c.edit == Edit::RemoveFile) {
            std::filesystem::remove(path);
            return;
        }
        if (c.edit == Edit::Overwrite) {
            std::ofstream(path, std::ios::trunc) << c.text;
            return;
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

    RunResult run = RunSpinshot("--headless --frames 5 --seed 1" + Folders(), Capture::ErrorsOnly);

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
        ContentCase{"BlankCloseButton", "ads.json", Edit::Set, "/overlay/close", R"("")",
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
        ContentCase{"TextsMissing", "texts.json", Edit::RemoveFile, "", "", "missing"}),
    [](const testing::TestParamInfo<ContentCase>& info) { return info.param.name; });

}  // namespace
}  // namespace spinshot
