// The headless game played by the bot collects the coins on the road: after a few levels of two
// stages the saved balance has grown, and the store holds it under the game's prefix.
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/app/SpinshotProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace spinshot {
namespace {

class CoinRun : public testing::Test
{
protected:
    void SetUp() override
    {
        dataDir = std::filesystem::temp_directory_path() /
                  ("spinshot-coins-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    std::filesystem::path dataDir;
};

TEST_F(CoinRun, BotCollectsTheRoadCoinsOfTheLevelsItPlays)
{
    // Level 1 has one stage and no drive; levels 2 to 4 each drive one stretch of road, and
    // level 4 brings the bonus run.
    RunResult run = RunSpinshot(
        "--headless --autoplay --levels 4 --seed 7 --ad-fill 0 --data-dir " + dataDir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto store = SqlitePreferenceStore::Open(dataDir);
    ASSERT_TRUE(store.Ok()) << store.Error();
    EXPECT_EQ(store.Value()->GetInt("spinshot.Level", -1), 5);
    EXPECT_GT(store.Value()->GetInt("spinshot.Money", -1), 0);
    EXPECT_FALSE(store.Value()->HasKey("Money")) << "the balance is saved under the prefix only";
}

TEST_F(CoinRun, BalanceOfAnEarlierRunIsKeptAndAddedTo)
{
    RunResult first = RunSpinshot(
        "--headless --autoplay --levels 2 --seed 7 --ad-fill 0 --data-dir " + dataDir.string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    int afterFirst = 0;
    {
        auto store = SqlitePreferenceStore::Open(dataDir);
        ASSERT_TRUE(store.Ok()) << store.Error();
        afterFirst = store.Value()->GetInt("spinshot.Money", -1);
    }
    ASSERT_GT(afterFirst, 0);

    RunResult second = RunSpinshot(
        "--headless --autoplay --levels 1 --seed 8 --ad-fill 0 --data-dir " + dataDir.string());
    ASSERT_EQ(second.exitCode, 0) << second.output;
    auto store = SqlitePreferenceStore::Open(dataDir);
    ASSERT_TRUE(store.Ok()) << store.Error();
    EXPECT_EQ(store.Value()->GetInt("spinshot.Level", -1), 4);
    EXPECT_GT(store.Value()->GetInt("spinshot.Money", -1), afterFirst);
}

}  // namespace
}  // namespace spinshot
