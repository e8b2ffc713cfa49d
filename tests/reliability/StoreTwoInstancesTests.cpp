// Two games on one data folder: the second says the game is already running and exits with
// code 1 before it reads or writes anything, while the first plays on and loses no write. The
// folder is free again once the first has gone, even by kill -9, and games on two folders run
// side by side.
#include "engine/platform/DataDirectoryLock.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "tests/reliability/StoreContents.h"
#include "tests/reliability/StoreProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace spinshot {
namespace {

namespace fs = std::filesystem;

constexpr int kLineWaitMilliseconds = 30000;

std::vector<std::string> Playing(const fs::path& dataDir, std::vector<std::string> more = {})
{
    std::vector<std::string> arguments{"--headless", "--autoplay", "--seed",     "11",
                                       "--ad-fill",  "0",          "--data-dir", dataDir.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The values the first game's last acknowledged commit left, read off its report lines.
class AcknowledgedValues
{
public:
    void Take(const std::string& line)
    {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "begin") {
            words >> word;
            begun.clear();
            while (words >> word) {
                std::size_t equals = word.find('=');
                begun[word.substr(0, equals)] = word.substr(equals + 1);
            }
        } else if (word == "done") {
            for (const auto& [key, value] : begun)
                acknowledged[key] = value;
            ++commits;
        }
    }

    StoreRows acknowledged;
    int commits = 0;

private:
    StoreRows begun;
};

class StoreTwoInstances : public testing::Test
{
protected:
    fs::path DataDir() const { return directory.Path() / "data"; }
    fs::path Logs(const char* name) const { return directory.Path() / "logs" / name; }

    // Reads the first game's lines until it has acknowledged `count` commits.
    static bool WaitForCommits(StoreProcess& game, AcknowledgedValues& values, int count)
    {
        while (values.commits < count) {
            std::optional<std::string> line = game.NextLine(kLineWaitMilliseconds);
            if (!line)
                return false;
            values.Take(*line);
        }
        return true;
    }

    TempDirectory directory;
};

TEST_F(StoreTwoInstances, TheSecondSaysTheGameIsRunningAndTheFirstLosesNothing)
{
    StoreProcess first({.arguments = Playing(DataDir()), .reportCommits = true}, Logs("first"));
    AcknowledgedValues values;
    ASSERT_TRUE(WaitForCommits(first, values, 2)) << first.Wait().errors;

    // With a frame budget, so that a second game let in would end by itself and be seen playing.
    StoreProcess second({.arguments = Playing(DataDir(), {"--frames", "600", "--stats"})},
                        Logs("second"));
    ProcessEnd refused = second.Wait();

    EXPECT_EQ(refused.exitCode, 1) << refused.errors;
    EXPECT_EQ(refused.output, "") << "the second game played";
    EXPECT_NE(refused.errors.find("already running"), std::string::npos) << refused.errors;
    EXPECT_NE(refused.errors.find((DataDir() / DataDirectoryLock::kFileName).string()),
              std::string::npos)
        << refused.errors;
    EXPECT_EQ(std::count(refused.errors.begin(), refused.errors.end(), '\n'), 1) << refused.errors;

    // The first plays on through more commits, then quits as a player would.
    int seenBefore = values.commits;
    ASSERT_TRUE(WaitForCommits(first, values, seenBefore + 2)) << first.Wait().errors;
    first.Terminate();
    while (std::optional<std::string> line = first.NextLine(kLineWaitMilliseconds))
        values.Take(*line);
    ProcessEnd firstEnd = first.Wait();
    EXPECT_EQ(firstEnd.exitCode, 0) << firstEnd.errors;
    EXPECT_EQ(firstEnd.errors, "");

    Result<StoreContents> stored = StoreContents::Read(DataDir());
    ASSERT_TRUE(stored.Ok()) << stored.Error();
    EXPECT_EQ(stored.Value().Integrity(), "ok");
    EXPECT_TRUE(stored.Value().Rows() == values.acknowledged)
        << "the store holds other values than the first game's last commit";
    // One session line per game that started.
    std::string analytics = TempDirectory::Read(DataDir() / "analytics.jsonl");
    EXPECT_EQ(std::count(analytics.begin(), analytics.end(), '\n'), 1) << analytics;
}

TEST_F(StoreTwoInstances, AFolderIsFreeAgainOnceItsGameIsKilled)
{
    {
        StoreProcess first({.arguments = Playing(DataDir()), .reportCommits = true}, Logs("first"));
        AcknowledgedValues values;
        ASSERT_TRUE(WaitForCommits(first, values, 2)) << first.Wait().errors;
        first.Kill();
        ASSERT_EQ(first.Wait().signal, SIGKILL);
    }

    StoreProcess next({.arguments = Playing(DataDir(), {"--levels", "1", "--stats"})},
                      Logs("next"));
    ProcessEnd end = next.Wait();

    EXPECT_EQ(end.exitCode, 0) << end.errors;
    EXPECT_NE(end.output.find("level 1:"), std::string::npos) << end.output << end.errors;
    EXPECT_EQ(end.errors, "");
}

TEST_F(StoreTwoInstances, GamesOnTwoFoldersRunSideBySide)
{
    StoreProcess first({.arguments = Playing(DataDir() / "one"), .reportCommits = true},
                       Logs("first"));
    AcknowledgedValues values;
    ASSERT_TRUE(WaitForCommits(first, values, 2)) << first.Wait().errors;

    StoreProcess other({.arguments = Playing(DataDir() / "two", {"--levels", "1", "--stats"})},
                       Logs("other"));
    ProcessEnd end = other.Wait();

    EXPECT_EQ(end.exitCode, 0) << end.errors;
    EXPECT_NE(end.output.find("level 1:"), std::string::npos) << end.output << end.errors;
    first.Terminate();
    EXPECT_EQ(first.Wait().exitCode, 0);
}

}  // namespace
}  // namespace spinshot
