// kill -9 of the real game at random moments while the bot plays with rewarded videos and shop
// purchases, half of the kills just after a commit began. After each kill the store is reopened
// as the next start would: SQLite's integrity check passes, and the table holds exactly what
// the acknowledged commits wrote, or that plus the one commit under way, never a part of one.
// Level never goes back, and coins and owned skins change together. On a busy store, where
// another program keeps taking the lock past the store's wait, half of the kills follow a failed
// commit, while writes wait in memory: only those, never acknowledged, may be lost.
#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/settings/GameSettings.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "tests/reliability/ProofSize.h"
#include "tests/reliability/StoreCommits.h"
#include "tests/reliability/StoreContents.h"
#include "tests/reliability/StoreLockHolder.h"
#include "tests/reliability/StoreProcess.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace spinshot {
namespace {

namespace fs = std::filesystem;

// A fresh player every so many kills, each with coins to spend, so that the shop keeps buying.
constexpr int kKillsPerPlayer = 25;
constexpr int kStartingCoins = 3000;
// A kill at a random moment comes this long after the start at the earliest, in milliseconds.
constexpr int kEarliestKillMilliseconds = 5;
// A kill timed to a commit follows one of the first few lines of its kind, after a pause this
// long.
constexpr int kMostLinesBeforeKill = 8;
constexpr int kLongestPauseMicroseconds = 40;

struct KillPlan
{
    const char* name;
    int kills;
    int fullKills;  // with SPINSHOT_PROOF=full
    // Another program taking the store's lock in turns, none on a free store.
    std::optional<LockRhythm> lock;
    // A timed kill follows a "begin" line (a commit under way) or a "failed" one (writes pending).
    const char* timedLine;
    int latestKillMilliseconds;  // of a kill at a random moment
    int giveUpMilliseconds;      // a timed kill whose line never comes is made then
};

void PrintTo(const KillPlan& plan, std::ostream* out)
{
    *out << plan.name;
}

// Spells far past the store's wait of a second, so that commits fail; gaps long enough for them
// to land.
constexpr LockRhythm kLongSpells{
    .shortestSpell = 600, .longestSpell = 1600, .shortestGap = 20, .longestGap = 200};

const KillPlan kPlans[] = {
    {"FreeStore", 100, 1000, std::nullopt, "begin", 1000, 5000},
    {"BusyStore", 10, 100, kLongSpells, "failed", 2500, 6000},
};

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

StoreRows Overlay(StoreRows rows, const StoreRows& written)
{
    for (const auto& [key, value] : written) {
        if (value == "-")
            rows.erase(key);
        else
            rows[key] = value;
    }
    return rows;
}

struct KillFigures
{
    int kills = 0;
    int timedKills = 0;
    int killsInsideACommit = 0;  // timed kills that came while a commit was under way
    int commitsThatLanded = 0;   // of those, the store held the commit under way
    int killsWhilePending = 0;   // kills that came after a failed commit, before one landed
    long long failedCommits = 0;
    long long acknowledgedCommits = 0;
    int purchases = 0;  // skins bought in commits begun
    int highestLevel = 0;
};

class StoreKill : public testing::TestWithParam<KillPlan>
{
protected:
    void SetUp() override
    {
        Result<GameSettings> settings =
            GameSettings::Load(fs::path(SPINSHOT_CONTENT_DIR) / GameSettings::kFileName);
        ASSERT_TRUE(settings.Ok()) << settings.Error();
        prices = settings.Value().shop.prices;
    }

    // A new player's folder, holding only a balance.
    fs::path NewPlayer(int player)
    {
        fs::path folder = directory.Path() / ("player" + std::to_string(player));
        auto store = SqlitePreferenceStore::Open(folder);
        EXPECT_TRUE(store.Ok()) << store.Error();
        if (store.Ok()) {
            store.Value()->SetInt(StoreCommits::kMoneyKey, kStartingCoins);
            store.Value()->Commit();
        }
        return folder;
    }

    TempDirectory directory;
    std::vector<int> prices;
};

TEST_P(StoreKill, EveryAcknowledgedCommitSurvivesAndNoneLandsInPart)
{
    const KillPlan& plan = GetParam();
    const int kills = FullProof() ? plan.fullKills : plan.kills;
    std::mt19937 random(20261230);
    auto draw = [&](int least, int most) {
        return std::uniform_int_distribution<int>(least, most)(random);
    };
    KillFigures figures;
    fs::path dataDir;
    StoreRows expected;
    for (int kill = 0; kill < kills; ++kill) {
        if (kill % kKillsPerPlayer == 0) {
            dataDir = NewPlayer(kill / kKillsPerPlayer);
            Result<StoreContents> fresh = StoreContents::Read(dataDir);
            ASSERT_TRUE(fresh.Ok()) << fresh.Error();
            expected = fresh.Value().Rows();
        }
        const bool timed = kill % 2 == 1;
        const int linesBeforeKill = draw(1, kMostLinesBeforeKill);
        const int pauseMicroseconds = draw(0, kLongestPauseMicroseconds);
        const int killAfterMilliseconds =
            draw(kEarliestKillMilliseconds, plan.latestKillMilliseconds);
        std::optional<StoreLockHolder> holder;
        if (plan.lock) {
            LockRhythm rhythm = *plan.lock;
            rhythm.seed = static_cast<unsigned>(kill + 1);
            holder.emplace(dataDir / SqlitePreferenceStore::kFileName, rhythm);
            ASSERT_TRUE(holder->Started()) << "kill " << kill;
        }
        StoreProcess game({.arguments = {"--headless", "--autoplay", "--shop", "--ad-fill", "1",
                                         "--ad-delay", "0.05", "--seed", std::to_string(kill + 1),
                                         "--data-dir", dataDir.string()},
                           .reportCommits = true},
                          directory.Path() / "logs");
        ASSERT_TRUE(game.Started());

        // The states the run's commits leave, in order, from the one it started on.
        const StoreRows before = expected;
        StoreRows acknowledged = before;
        std::optional<StoreRows> underWay;
        StoreRows last = before;
        int timedLines = 0;
        bool pending = false;  // a commit failed and none has landed since
        auto take = [&](const std::string& line) {
            if (std::optional<StoreCommits::Begin> begin = StoreCommits::ParseBegin(line)) {
                StoreRows state = Overlay(before, begin->written);
                std::string problem = StoreCommits::StepProblem(last, state, prices);
                EXPECT_TRUE(problem.empty())
                    << "kill " << kill << ", commit " << begin->number << ": " << problem
                    << "\n  before:" << StoreCommits::Describe(last)
                    << "\n  after:" << StoreCommits::Describe(state);
                for (int skin : StoreCommits::OwnedSkins(state))
                    if (skin != 0 && !StoreCommits::OwnedSkins(last).contains(skin))
                        ++figures.purchases;
                last = state;
                underWay = std::move(state);
                if (std::string_view(plan.timedLine) == "begin")
                    ++timedLines;
            } else if (StoreCommits::ParseDone(line) && underWay) {
                acknowledged = *underWay;
                underWay.reset();
                pending = false;
                ++figures.acknowledgedCommits;
            } else if (StoreCommits::ParseFailed(line) && underWay) {
                // Kept in memory for the next commit: not in the file, in part or whole.
                underWay.reset();
                pending = true;
                ++figures.failedCommits;
                if (std::string_view(plan.timedLine) == "failed")
                    ++timedLines;
            } else {
                ADD_FAILURE() << "kill " << kill << ": a report line out of place: " << line;
            }
        };

        using Clock = std::chrono::steady_clock;
        const Clock::time_point started = Clock::now();
        const Clock::time_point killAt =
            started +
            std::chrono::milliseconds(timed ? plan.giveUpMilliseconds : killAfterMilliseconds);
        bool killedInsideACommit = false;
        while (true) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now());
            std::optional<std::string> line = game.NextLine(std::max<int>(0, left.count()));
            if (!line) {
                // The time is up, or the game ended by itself (which the end below reports).
                game.Kill();
                break;
            }
            take(*line);
            if (timed && timedLines == linesBeforeKill) {
                const Clock::time_point pauseEnd =
                    Clock::now() + std::chrono::microseconds(pauseMicroseconds);
                while (Clock::now() < pauseEnd) {
                }
                game.Kill();
                killedInsideACommit = true;
                break;
            }
        }
        // Lines written before the kill are acknowledged commits too.
        while (std::optional<std::string> line = game.NextLine(-1))
            take(*line);
        ProcessEnd end = game.Wait();
        const bool killedWhilePending = pending;
        // The next start finds the file without the other program, as after a backup.
        if (holder) {
            EXPECT_GE(holder->Stop(), 0) << "kill " << kill << ": the lock holder failed";
        }
        ASSERT_EQ(end.signal, SIGKILL)
            << "kill " << kill << ": the game ended by itself, exit " << end.exitCode << ":\n"
            << end.errors;
        for (const std::string& logged : Lines(end.errors))
            EXPECT_TRUE(
                plan.lock &&
                (logged.find("could not commit the writes of") != std::string::npos ||
                 logged.find("the writes kept in memory are committed") != std::string::npos))
                << "kill " << kill << ": the game complained before the kill: " << logged;

        Result<StoreContents> contents = StoreContents::Read(dataDir);
        ASSERT_TRUE(contents.Ok()) << "kill " << kill << ": " << contents.Error();
        ASSERT_EQ(contents.Value().Integrity(), "ok") << "kill " << kill;
        const StoreRows& stored = contents.Value().Rows();
        bool heldUnderWay = underWay && stored == *underWay;
        EXPECT_TRUE(stored == acknowledged || heldUnderWay)
            << "kill " << kill << ": the store holds neither the last acknowledged commit nor the "
            << "one under way\n  stored:" << StoreCommits::Describe(stored)
            << "\n  acknowledged:" << StoreCommits::Describe(acknowledged) << "\n  under way:"
            << (underWay ? StoreCommits::Describe(*underWay) : std::string(" none"));
        for (const fs::directory_entry& entry : fs::directory_iterator(dataDir))
            EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.sqlite.corrupt-"))
                << "kill " << kill
                << ": the next start would set the store aside: " << entry.path();

        ++figures.kills;
        if (timed)
            ++figures.timedKills;
        if (killedWhilePending)
            ++figures.killsWhilePending;
        if (killedInsideACommit && underWay) {
            ++figures.killsInsideACommit;
            if (heldUnderWay)
                ++figures.commitsThatLanded;
        }
        figures.highestLevel = std::max(figures.highestLevel,
                                        StoreContents::IntOf(stored, StoreCommits::kLevelKey, 1));
        expected = stored;
        if (HasFatalFailure() || HasFailure())
            break;
    }

    std::cout << fmt::format(
        "kill -9, {}: {} kills, {} of them timed to a '{}' line; {} landed while the commit's "
        "'done' was not yet sent, and the store then held that commit {} times and the one "
        "before it {} times; {} kills while writes were pending after a failed commit; {} commits "
        "acknowledged, {} of them purchases, {} failed; level {} reached\n",
        plan.name, figures.kills, figures.timedKills, plan.timedLine, figures.killsInsideACommit,
        figures.commitsThatLanded, figures.killsInsideACommit - figures.commitsThatLanded,
        figures.killsWhilePending, figures.acknowledgedCommits, figures.purchases,
        figures.failedCommits, figures.highestLevel);
    if (plan.lock) {
        EXPECT_GT(figures.killsWhilePending, 0) << "no kill came while writes were pending";
    }
}

INSTANTIATE_TEST_SUITE_P(Plans, StoreKill, testing::ValuesIn(kPlans),
                         [](const testing::TestParamInfo<KillPlan>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace spinshot
