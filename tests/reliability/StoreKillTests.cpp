// kill -9 of the real game at random moments while the bot plays with rewarded videos and shop
// purchases, half of the kills just after a commit began. After each kill the store is reopened
// as the next start would: SQLite's integrity check passes, and the table holds exactly what
// the acknowledged commits wrote, or that plus the one commit under way, never a part of one.
// Level never goes back, and coins and owned skins change together.
#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/settings/GameSettings.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "tests/reliability/ProofSize.h"
#include "tests/reliability/StoreCommits.h"
#include "tests/reliability/StoreContents.h"
#include "tests/reliability/StoreProcess.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace spinshot {
namespace {

namespace fs = std::filesystem;

// A fresh player every so many kills, each with coins to spend, so that the shop keeps buying.
constexpr int kKillsPerPlayer = 25;
constexpr int kStartingCoins = 3000;
// A kill at a random moment comes this long after the start, in milliseconds.
constexpr int kEarliestKillMilliseconds = 5;
constexpr int kLatestKillMilliseconds = 1000;
// A kill timed to a commit follows one of the first few "begin" lines, after a pause this long.
constexpr int kMostBeginsBeforeKill = 8;
constexpr int kLongestPauseMicroseconds = 40;
// A run that reports no commit this long is killed anyway, as a random one.
constexpr int kTimedGiveUpMilliseconds = 5000;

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
    long long acknowledgedCommits = 0;
    int purchases = 0;  // skins bought in commits begun
    int highestLevel = 0;
};

class StoreKill : public testing::Test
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

TEST_F(StoreKill, EveryAcknowledgedCommitSurvivesAndNoneLandsInPart)
{
    const int kills = FullProof() ? 1000 : 100;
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
        const int beginsBeforeKill = draw(1, kMostBeginsBeforeKill);
        const int pauseMicroseconds = draw(0, kLongestPauseMicroseconds);
        const int killAfterMilliseconds = draw(kEarliestKillMilliseconds, kLatestKillMilliseconds);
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
        int begins = 0;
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
                ++begins;
            } else if (std::optional<long long> done = StoreCommits::ParseDone(line);
                       done && underWay) {
                acknowledged = *underWay;
                underWay.reset();
                ++figures.acknowledgedCommits;
            } else {
                ADD_FAILURE() << "kill " << kill << ": a report line out of place: " << line;
            }
        };

        using Clock = std::chrono::steady_clock;
        const Clock::time_point started = Clock::now();
        const Clock::time_point killAt =
            started +
            std::chrono::milliseconds(timed ? kTimedGiveUpMilliseconds : killAfterMilliseconds);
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
            if (timed && underWay && begins == beginsBeforeKill) {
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
        ASSERT_EQ(end.signal, SIGKILL)
            << "kill " << kill << ": the game ended by itself, exit " << end.exitCode << ":\n"
            << end.errors;
        EXPECT_EQ(end.errors, "") << "kill " << kill << ": the game complained before the kill";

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
        "kill -9: {} kills, {} of them timed to a commit; {} landed while the commit's "
        "'done' was not yet sent, and the store then held that commit {} times and the one "
        "before it {} times; {} commits acknowledged, {} of them purchases; level {} reached\n",
        figures.kills, figures.timedKills, figures.killsInsideACommit, figures.commitsThatLanded,
        figures.killsInsideACommit - figures.commitsThatLanded, figures.acknowledgedCommits,
        figures.purchases, figures.highestLevel);
}

}  // namespace
}  // namespace spinshot
