// The real game beside another program that keeps taking the store's write lock, as a backup or
// a sqlite3 shell does: in short spells the commits wait for it, in long ones they stay pending
// and land once the lock is gone. Either way the bot plays on, every completed level is saved
// once, and no commit lands in part.
#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/settings/GameSettings.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "tests/reliability/StoreCommits.h"
#include "tests/reliability/StoreContents.h"
#include "tests/reliability/StoreLockHolder.h"
#include "tests/reliability/StoreProcess.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace spinshot {
namespace {

namespace fs = std::filesystem;

constexpr int kStartLevel = 4;
constexpr int kLineWaitMilliseconds = 60000;

std::vector<int> LevelsPlayed(const std::string& statsOutput)
{
    static const std::regex levelLine(R"(^level (\d+):)");
    std::vector<int> levels;
    std::istringstream lines(statsOutput);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch found;
        if (std::regex_search(line, found, levelLine))
            levels.push_back(std::stoi(found[1]));
    }
    return levels;
}

std::vector<int> Consecutive(int first, int count)
{
    std::vector<int> levels;
    for (int level = first; level < first + count; ++level)
        levels.push_back(level);
    return levels;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

class StoreBusyLock : public testing::Test
{
protected:
    // A player part way through the game, so that the file is there for the other program.
    void SetUp() override
    {
        auto store = SqlitePreferenceStore::Open(DataDir());
        ASSERT_TRUE(store.Ok()) << store.Error();
        store.Value()->SetInt(StoreCommits::kLevelKey, kStartLevel);
        store.Value()->SetInt(StoreCommits::kMoneyKey, 3000);
        ASSERT_TRUE(store.Value()->Commit());
    }

    fs::path DataDir() const { return directory.Path() / "data"; }
    fs::path StoreFile() const { return DataDir() / SqlitePreferenceStore::kFileName; }

    int SavedLevel() const
    {
        Result<StoreContents> saved = StoreContents::Read(DataDir());
        EXPECT_TRUE(saved.Ok()) << saved.Error();
        if (!saved.Ok())
            return -1;
        EXPECT_EQ(saved.Value().Integrity(), "ok");
        return StoreContents::IntOf(saved.Value().Rows(), StoreCommits::kLevelKey, -1);
    }

    TempDirectory directory;
};

TEST_F(StoreBusyLock, SixLevelsPlayedAndSavedWhileTheLockIsTakenEightMillisecondsInTen)
{
    StoreLockHolder holder(
        StoreFile(), {.shortestSpell = 8, .longestSpell = 8, .shortestGap = 2, .longestGap = 2});
    ASSERT_TRUE(holder.Started());

    StoreProcess game({.arguments = {"--headless", "--autoplay", "--levels", "6", "--stats",
                                     "--seed", "3", "--data-dir", DataDir().string()}},
                      directory.Path() / "logs");
    ProcessEnd end = game.Wait();
    const int spells = holder.Stop();

    ASSERT_EQ(end.exitCode, 0) << end.errors;
    EXPECT_EQ(LevelsPlayed(end.output), Consecutive(kStartLevel, 6)) << end.output;
    EXPECT_EQ(SavedLevel(), kStartLevel + 6);
    EXPECT_GT(spells, 10) << "the other program hardly took the lock";
    EXPECT_EQ(end.errors.find("lost"), std::string::npos) << end.errors;
}

// Spells far past the store's wait: commits fail, stay pending and land in a gap, purchases
// included. Every commit the run begins is a whole step from the one before, and once the other
// program has gone (when the last level's save begins) the file ends holding the last one.
TEST_F(StoreBusyLock, LongSpellsPutCommitsOffAndTheyLandWhole)
{
    Result<GameSettings> settings =
        GameSettings::Load(fs::path(SPINSHOT_CONTENT_DIR) / GameSettings::kFileName);
    ASSERT_TRUE(settings.Ok()) << settings.Error();
    StoreLockHolder holder(StoreFile(), {.shortestSpell = 1200,
                                         .longestSpell = 1800,
                                         .shortestGap = 30,
                                         .longestGap = 60,
                                         .seed = 5});
    ASSERT_TRUE(holder.Started());
    Result<StoreContents> before = StoreContents::Read(DataDir());
    ASSERT_TRUE(before.Ok()) << before.Error();

    StoreProcess game(
        {.arguments = {"--headless", "--autoplay", "--levels", "2", "--shop", "--stats",
                       "--ad-fill", "0", "--seed", "8", "--data-dir", DataDir().string()},
         .reportCommits = true},
        directory.Path() / "logs");
    StoreRows last = before.Value().Rows();
    int spells = -1;
    int failed = 0;
    int landed = 0;
    while (std::optional<std::string> line = game.NextLine(kLineWaitMilliseconds)) {
        if (std::optional<StoreCommits::Begin> begin = StoreCommits::ParseBegin(*line)) {
            StoreRows state = before.Value().Rows();
            for (const auto& [key, value] : begin->written)
                state[key] = value;
            std::string problem =
                StoreCommits::StepProblem(last, state, settings.Value().shop.prices);
            EXPECT_TRUE(problem.empty()) << "commit " << begin->number << ": " << problem;
            last = state;
            if (StoreContents::IntOf(state, StoreCommits::kLevelKey, -1) == kStartLevel + 2)
                spells = holder.Stop();
        } else if (StoreCommits::ParseFailed(*line)) {
            ++failed;
        } else if (StoreCommits::ParseDone(*line)) {
            ++landed;
        }
    }
    ProcessEnd end = game.Wait();
    if (spells < 0)
        spells = holder.Stop();

    EXPECT_GT(spells, 0);
    ASSERT_EQ(end.exitCode, 0) << end.errors;
    EXPECT_EQ(LevelsPlayed(end.output), Consecutive(kStartLevel, 2)) << end.output;
    EXPECT_GT(failed, 0) << "no commit met the lock";
    EXPECT_GT(landed, 0);
    Result<StoreContents> saved = StoreContents::Read(DataDir());
    ASSERT_TRUE(saved.Ok()) << saved.Error();
    EXPECT_EQ(saved.Value().Integrity(), "ok");
    EXPECT_EQ(saved.Value().Rows(), last) << "the file does not hold the run's last commit:"
                                          << StoreCommits::Describe(saved.Value().Rows())
                                          << "\n  last:" << StoreCommits::Describe(last);
    EXPECT_EQ(StoreContents::IntOf(saved.Value().Rows(), StoreCommits::kLevelKey, -1),
              kStartLevel + 2);
    // A warning when commits start failing and a line when they land, for each long spell met.
    for (const std::string& line : Lines(end.errors))
        EXPECT_TRUE(line.find("could not commit the writes of") != std::string::npos ||
                    line.find("the writes kept in memory are committed") != std::string::npos)
            << line;
    EXPECT_NE(end.errors.find("could not commit the writes of"), std::string::npos);
}

}  // namespace
}  // namespace spinshot
