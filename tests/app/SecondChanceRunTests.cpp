// The headless game with the bot missing once per level on purpose: with every video filled
// the failed shots are continued and the levels go on as if nothing had failed; with none, each
// failed shot restarts its level. The store is checked afterwards.
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/app/SpinshotProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

namespace spinshot {
namespace {

struct Saved
{
    int level = -1;
    int money = -1;
    int fails = -1;
    int continues = -1;
};

class SecondChanceRun : public testing::Test
{
protected:
    void TearDown() override
    {
        for (const std::filesystem::path& folder : folders)
            std::filesystem::remove_all(folder);
    }

    // Three levels on seed 3 with the given fill rate and misses; the store and the totals line.
    Saved Play(const std::string& fill, int misses)
    {
        std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                        ("spinshot-second-chance-" + std::to_string(getpid()) +
                                         "-" + fill + "-" + std::to_string(misses));
        std::filesystem::remove_all(dataDir);
        folders.push_back(dataDir);
        RunResult run = RunSpinshot("--headless --autoplay --levels 3 --seed 3 --stats --ad-fill " +
                                    fill + " --bot-misses " + std::to_string(misses) +
                                    " --data-dir " + dataDir.string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        Saved saved;
        std::smatch total;
        static const std::regex kTotal(R"(total: .*fails (\d+), continues (\d+),)");
        if (std::regex_search(run.output, total, kTotal)) {
            saved.fails = std::stoi(total[1]);
            saved.continues = std::stoi(total[2]);
        }
        auto store = SqlitePreferenceStore::Open(dataDir);
        EXPECT_TRUE(store.Ok()) << store.Error();
        if (store.Ok()) {
            saved.level = store.Value()->GetInt("spinshot.Level", -1);
            saved.money = store.Value()->GetInt("spinshot.Money", -1);
        }
        return saved;
    }

    std::vector<std::filesystem::path> folders;
};

TEST_F(SecondChanceRun, WatchedVideosContinueAndWithoutThemTheLevelRestarts)
{
    Saved clean = Play("1", 0);
    ASSERT_EQ(clean.level, 4);
    EXPECT_EQ(clean.fails + clean.continues, 0) << "the bot plays to win by itself";

    Saved continued = Play("1", 1);
    EXPECT_EQ(continued.level, 4);
    EXPECT_EQ(continued.continues, 3) << "one watched video per level";
    EXPECT_EQ(continued.fails, 0);
    // A continue goes on where the attempt stood: the same road, the same coins.
    EXPECT_EQ(continued.money, clean.money);

    Saved restarted = Play("0", 1);
    EXPECT_EQ(restarted.level, 4);
    EXPECT_EQ(restarted.fails, 3) << "one restart per level";
    EXPECT_EQ(restarted.continues, 0);
    // A restart drives the level's road again, and its coins stand there again.
    EXPECT_GE(restarted.money, clean.money);
}

}  // namespace
}  // namespace spinshot
