// Runs the spinshot executable as a player or CI would and checks exit codes and the saved
// progress it leaves behind.
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/app/SpinshotProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

namespace spinshot {
namespace {

class SpinshotCli : public testing::Test
{
protected:
    void SetUp() override
    {
        dataDir = std::filesystem::temp_directory_path() /
                  ("spinshot-cli-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    std::filesystem::path dataDir;
};

TEST_F(SpinshotCli, HelpListsTheFlags)
{
    RunResult run = RunSpinshot("--help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* flag : {"--headless", "--frames", "--seed", "--data-dir", "--ad-fill",
                             "--ad-delay", "--fixed-step", "--screenshot-at", "--clip-frames"})
        EXPECT_NE(run.output.find(flag), std::string::npos) << flag;
}

TEST_F(SpinshotCli, VersionPrintsTheProjectVersion)
{
    RunResult run = RunSpinshot("--version");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "spinshot " SPINSHOT_VERSION "\n");
}

// The help names the per-user folder a run would use, without making it.
TEST_F(SpinshotCli, HelpNamesTheDataFolderTheKeysAndTheExitCodesAndMakesNothing)
{
    std::filesystem::create_directories(dataDir);
    RunResult run =
        RunSpinshot("--help", Capture::Everything, "env XDG_DATA_HOME=" + dataDir.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Data folder: " + (dataDir / "Spinshot/spinshot/").string()),
              std::string::npos)
        << run.output;
    for (const char* part : {"Keys:", "F11", "Esc", "Exit codes:", "  2  a bad flag value"})
        EXPECT_NE(run.output.find(part), std::string::npos) << part << "\n" << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(dataDir));
}

class SpinshotBadFlag : public SpinshotCli, public testing::WithParamInterface<std::string>
{};

TEST_P(SpinshotBadFlag, ExitsWithTwoAndSaysWhy)
{
    RunResult run = RunSpinshot(GetParam());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("--help"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Flags, SpinshotBadFlag,
                         testing::Values("--headless --frames many", "--headless --frames -5",
                                         "--headless --seed x", "--headless --levels -1",
                                         "--no-such-flag", "--headless --ad-fill 1.5",
                                         "--headless --ad-fill nan", "--headless --ad-delay -1",
                                         "--headless --ad-delay 61", "--headless --monkey",
                                         "--headless --autoplay --monkey --shop",
                                         "--headless --autoplay --monkey --bot-misses 1",
                                         "--headless --autoplay --monkey --patterns",
                                         "--headless --patterns"));

TEST_F(SpinshotCli, HeadlessRunSavesTheLevelAndExitsCleanly)
{
    // The run starts in the menu; a stored "GameScreen" sends it straight on to the game scene.
    {
        auto seeded = SqlitePreferenceStore::Open(dataDir);
        ASSERT_TRUE(seeded.Ok()) << seeded.Error();
        seeded.Value()->SetInt("spinshot.GameScreen", 1);
        seeded.Value()->Commit();
    }
    RunResult run = RunSpinshot("--headless --frames 600 --seed 3 --data-dir " + dataDir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(std::filesystem::exists(dataDir / "prefs.sqlite"));
    auto store = SqlitePreferenceStore::Open(dataDir);
    ASSERT_TRUE(store.Ok()) << store.Error();
    EXPECT_EQ(store.Value()->GetInt("spinshot.Level", -1), 1);
    EXPECT_EQ(store.Value()->GetInt("spinshot.GameScreen", -1), 0) << "the menu clears it";
}

TEST_F(SpinshotCli, BotPlaysFiveLevelsThroughThePointerQueue)
{
    RunResult run = RunSpinshot("--headless --autoplay --levels 5 --seed 7 --stats --data-dir " +
                                dataDir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto store = SqlitePreferenceStore::Open(dataDir);
    ASSERT_TRUE(store.Ok()) << store.Error();
    EXPECT_EQ(store.Value()->GetInt("spinshot.Level", -1), 6);

    // Every completed level painted exactly what its stages asked for, level after level.
    std::regex line(R"(level (\d+): stages (\d+), shots (\d+), hits (\d+), targets (\d+), )");
    std::istringstream lines(run.output);
    std::string text;
    int expectedLevel = 1;
    while (std::getline(lines, text)) {
        std::smatch match;
        if (!std::regex_search(text, match, line))
            continue;
        EXPECT_EQ(std::stoi(match[1]), expectedLevel) << text;
        EXPECT_EQ(std::stoi(match[2]), expectedLevel == 1 ? 1 : 2) << text;
        EXPECT_GT(std::stoi(match[4]), 0) << text;
        EXPECT_EQ(match[4], match[5]) << text;
        EXPECT_GE(std::stoi(match[3]), std::stoi(match[4])) << text;
        ++expectedLevel;
    }
    EXPECT_EQ(expectedLevel, 6) << run.output;
}

// The paint patterns change only the look: from the same stored progress and seed the bot
// plays levels with pre-painted tiers and walls shot for shot the same with them on as off.
TEST_F(SpinshotCli, PaintPatternsLeaveTheGamesOutcomeAsItWas)
{
    auto play = [this](int patterns) {
        std::filesystem::path folder = dataDir / ("patterns" + std::to_string(patterns));
        std::filesystem::create_directories(folder);
        {
            auto seeded = SqlitePreferenceStore::Open(folder);
            EXPECT_TRUE(seeded.Ok()) << seeded.Error();
            if (!seeded.Ok())
                return std::string();
            seeded.Value()->SetInt("spinshot.Level", 13);
            seeded.Value()->SetInt("spinshot.PaintPatterns", patterns);
            seeded.Value()->Commit();
        }
        RunResult run = RunSpinshot(
            "--headless --autoplay --levels 2 --seed 11 --stats --data-dir " + folder.string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        auto store = SqlitePreferenceStore::Open(folder);
        EXPECT_TRUE(store.Ok()) << store.Error();
        if (store.Ok()) {
            EXPECT_EQ(store.Value()->GetInt("spinshot.PaintPatterns", -1), patterns);
        }
        std::string stats;
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("level ", 0) == 0 || line.rfind("total: ", 0) == 0)
                stats += line + "\n";
        return stats;
    };
    std::string plain = play(0);
    std::string marked = play(1);
    EXPECT_NE(plain.find("level 13: stages 3,"), std::string::npos) << plain;
    EXPECT_NE(plain.find("level 14: "), std::string::npos) << plain;
    EXPECT_NE(plain.find("total: levels 2,"), std::string::npos) << plain;
    EXPECT_EQ(marked, plain);
}

}  // namespace
}  // namespace spinshot
