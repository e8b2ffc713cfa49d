// The headless game played by the careless bot (--autoplay --monkey) on a table of seeds: it
// taps, double taps, holds and presses every button at random moments, and the rule checker
// watches every frame. Each run must keep the rules (exit code 0, no "rule broken" line), play
// its levels to their end and leave the saved Level raised by exactly as many; a seed repeats
// its run exactly.
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/app/SpinshotProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace spinshot {
namespace {

constexpr const char* kLevelKey = "spinshot.Level";
// Ten minutes of game time: a run that has not played its levels by then is stuck.
constexpr int kFrameBudget = 60 * 600;

std::filesystem::path DataDir(const std::string& name)
{
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("spinshot-monkey-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(folder);
    return folder;
}

int SavedLevel(const std::filesystem::path& dataDir)
{
    auto store = SqlitePreferenceStore::Open(dataDir);
    EXPECT_TRUE(store.Ok()) << store.Error();
    return store.Ok() ? store.Value()->GetInt(kLevelKey, -1) : -1;
}

RunResult Monkey(const std::string& arguments, const std::filesystem::path& dataDir)
{
    return RunSpinshot("--headless --autoplay --monkey " + arguments + " --data-dir " +
                       dataDir.string());
}

struct MonkeyCase
{
    int seed;
    int levels;
};

void PrintTo(const MonkeyCase& c, std::ostream* out)
{
    *out << "seed " << c.seed << ", " << c.levels << " levels";
}

class MonkeyRun : public testing::TestWithParam<MonkeyCase>
{
protected:
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    std::filesystem::path dataDir =
        DataDir(std::to_string(GetParam().seed) + "-" + std::to_string(GetParam().levels));
};

TEST_P(MonkeyRun, KeepsTheRulesAndRaisesTheSavedLevelOncePerLevel)
{
    const MonkeyCase& c = GetParam();
    RunResult run = Monkey("--levels " + std::to_string(c.levels) + " --seed " +
                               std::to_string(c.seed) + " --frames " + std::to_string(kFrameBudget),
                           dataDir);
    EXPECT_EQ(run.output.find("rule broken"), std::string::npos) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // A new player's folder starts at level 1.
    EXPECT_EQ(SavedLevel(dataDir), 1 + c.levels);
}

// The last row is `--levels 3 --seed 7`, the run a release must pass.
INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRun,
                         testing::Values(MonkeyCase{1, 2}, MonkeyCase{2, 2}, MonkeyCase{3, 2},
                                         MonkeyCase{5, 2}, MonkeyCase{11, 2}, MonkeyCase{7, 3}),
                         [](const testing::TestParamInfo<MonkeyCase>& info) {
                             return "Seed" + std::to_string(info.param.seed) + "Levels" +
                                    std::to_string(info.param.levels);
                         });

TEST(MonkeyRunSeed, ASeedRepeatsTheRunExactly)
{
    // Long enough for menus, shots, offers and ads, whether or not a rule breaks on the way.
    const std::string arguments = "--frames 2400 --stats --seed ";
    std::filesystem::path first = DataDir("first");
    std::filesystem::path again = DataDir("again");
    std::filesystem::path other = DataDir("other");
    RunResult one = Monkey(arguments + "4", first);
    RunResult two = Monkey(arguments + "4", again);
    RunResult three = Monkey(arguments + "6", other);
    EXPECT_NE(one.exitCode, -1) << one.output;
    EXPECT_EQ(one.exitCode, two.exitCode);
    EXPECT_EQ(one.output, two.output);
    EXPECT_EQ(SavedLevel(first), SavedLevel(again));
    EXPECT_NE(one.output, three.output) << "another seed, another run";
    for (const auto& folder : {first, again, other})
        std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace spinshot
