// The records and the daily gift end to end: the headless game played by the bot on a fresh data
// folder saves the levels completed, the shots and the hits that --stats reports, and today's
// date as the day of the gift, which paid its coins; a second run the same day adds to the
// records and pays no second gift.
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/app/SpinshotProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <regex>
#include <string>

namespace spinshot {
namespace {

// Today in the local time zone, as YYYYMMDD.
int Today()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

struct Totals
{
    int levels = -1;
    int shots = -1;
    int hits = -1;
    int fails = -1;
};

// The --stats total line.
Totals TotalsOf(const std::string& output)
{
    std::smatch match;
    static const std::regex kTotal(
        R"(total: levels (\d+), stages \d+, shots (\d+), hits (\d+), targets \d+, fails (\d+))");
    Totals totals;
    if (std::regex_search(output, match, kTotal)) {
        totals.levels = std::stoi(match[1]);
        totals.shots = std::stoi(match[2]);
        totals.hits = std::stoi(match[3]);
        totals.fails = std::stoi(match[4]);
    }
    return totals;
}

class RecordsRun : public testing::Test
{
protected:
    void SetUp() override
    {
        dataDir = std::filesystem::temp_directory_path() /
                  ("spinshot-records-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    RunResult Play(int levels, int seed)
    {
        return RunSpinshot("--headless --autoplay --stats --ad-fill 0 --levels " +
                           std::to_string(levels) + " --seed " + std::to_string(seed) +
                           " --data-dir " + dataDir.string());
    }
    int Saved(const char* key)
    {
        auto store = SqlitePreferenceStore::Open(dataDir);
        EXPECT_TRUE(store.Ok()) << store.Error();
        return store.Ok() ? store.Value()->GetInt(std::string("spinshot.") + key, -1) : -1;
    }

    std::filesystem::path dataDir;
};

TEST_F(RecordsRun, ThreeLevelsSaveWhatTheStatsCountAndTodaysGift)
{
    int dayBefore = Today();
    RunResult run = Play(3, 7);
    int dayAfter = Today();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Totals totals = TotalsOf(run.output);
    ASSERT_EQ(totals.levels, 3) << run.output;
    // The careful bot does not miss: every hit of the run belongs to a completed level.
    ASSERT_EQ(totals.fails, 0) << run.output;
    ASSERT_GT(totals.shots, 0);

    EXPECT_EQ(Saved("RecordLevelsCompleted"), 3);
    EXPECT_EQ(Saved("RecordShots"), totals.shots);
    EXPECT_EQ(Saved("RecordHits"), totals.hits);
    EXPECT_GE(Saved("RecordBestStreak"), 1);
    EXPECT_GE(Saved("RecordCleanStages"), 1);
    EXPECT_GT(Saved("RecordPlaySeconds"), 0);
    int day = Saved("DailyGiftDay");
    EXPECT_TRUE(day == dayBefore || day == dayAfter) << day;
    EXPECT_GE(Saved("Money"), 25) << "the gift's coins";
}

TEST_F(RecordsRun, ASecondRunTheSameDayAddsToTheRecordsAndPaysNoGift)
{
    RunResult first = Play(1, 7);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    int shots = Saved("RecordShots");
    int day = Saved("DailyGiftDay");
    int money = Saved("Money");
    ASSERT_GT(shots, 0);

    RunResult second = Play(1, 7);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    if (Today() != day)
        GTEST_SKIP() << "the day changed between the runs";
    EXPECT_EQ(Saved("RecordShots"), shots + TotalsOf(second.output).shots);
    EXPECT_EQ(Saved("RecordLevelsCompleted"), 2);
    EXPECT_EQ(Saved("DailyGiftDay"), day);
    // Level 2 lays coins on the road; no gift comes on top of them.
    int roadCoins = Saved("Money") - money;
    EXPECT_LT(roadCoins, 25) << "a second gift the same day";
}

}  // namespace
}  // namespace spinshot
