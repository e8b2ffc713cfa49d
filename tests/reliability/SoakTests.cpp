// The long soak: the real game, played by the bot level after level with ads on over a network
// that fills only some requests, the shop, a missed shot per level that opens the second chance,
// and the store committing all along; then the careless bot (--monkey) plays its own run under
// the rule checker. Quick size in `make test` and under AddressSanitizer + UBSan, where any
// report fails the run; SPINSHOT_PROOF=full plays 1000 levels and checks that the resident
// memory stays flat after warm-up.
#include "game/settings/GameSettings.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "tests/reliability/ProofSize.h"
#include "tests/reliability/StoreCommits.h"
#include "tests/reliability/StoreContents.h"
#include "tests/reliability/StoreProcess.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace spinshot {
namespace {

namespace fs = std::filesystem;

constexpr int kQuickLevels = 200;
constexpr int kFullLevels = 1000;
// The careless bot restarts, goes home and fails shots along the way: its levels take longer.
constexpr int kQuickMonkeyLevels = 50;
constexpr int kFullMonkeyLevels = 1000;
// Levels after which the game's memory has reached its working size: every pool and cache has
// seen the largest stage the soak's content builds.
constexpr int kWarmUpLevels = 100;
constexpr long long kFlatResidentBytes = 2LL * 1024 * 1024;
// A request fills now and then, and a video takes a while to load, so that the offer after a
// miss finds one most of the time and none now and then.
constexpr const char* kAdFill = "0.3";
constexpr const char* kAdDelaySeconds = "3";
// A run that reports no commit for this long is sampled anyway, in milliseconds.
constexpr int kSampleMilliseconds = 1000;

// The soak's copy of the shipped settings. A level's length grows with its number without end
// (more stages, taller towers, more hits per tier), so a thousand shipped levels would take days
// of game time; what could leak or crash repeats every level whatever its length. So stages,
// tiers and hits are capped, and the waits that only cost game time (driving, towers rising,
// shots flying, videos and the interstitial's countdown) are shortened. Walls, turning,
// pre-painting, themes, coins, prices and the ads' schedule stay as shipped.
void WriteSoakContent(const fs::path& folder)
{
    fs::create_directories(folder);
    for (const char* file : {"game.json", "texts.json", "ads.json"})
        fs::copy_file(fs::path(SPINSHOT_CONTENT_DIR) / file, folder / file);

    nlohmann::json game = nlohmann::json::parse(std::ifstream(folder / "game.json"));
    game["difficulty"] = {{"maxStages", 2}, {"maxTiers", 2}, {"maxHitsPerTier", 2}};
    game["tank"]["speed"] = 40.0;
    game["tower"]["riseSpeed"] = 40.0;
    game["walls"]["riseSpeed"] = 40.0;
    game["shot"]["speed"] = 60.0;
    game["secondChance"]["offerDuration"] = 0.5;
    std::ofstream(folder / "game.json") << game.dump(2);

    nlohmann::json ads = nlohmann::json::parse(std::ifstream(folder / "ads.json"));
    ads["videoLengthSeconds"] = 0.5;
    ads["interstitialCloseDelaySeconds"] = 0.2;
    std::ofstream(folder / "ads.json") << ads.dump(2);
}

// Any sanitizer report ends the child with a failing exit code, and leaks are looked for at its
// exit. Options already set (by CTest or a developer) stay; these come last and win.
void AskSanitizersToFailTheChild()
{
    auto append = [](const char* variable, const std::string& options) {
        const char* set = std::getenv(variable);
        std::string value = set != nullptr && *set != '\0' ? std::string(set) + ":" : "";
        setenv(variable, (value + options).c_str(), 1);
    };
    append("ASAN_OPTIONS", "halt_on_error=1:detect_leaks=1:exitcode=86");
    append("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1");
}

// What the child's standard error says a sanitizer found; empty when none did.
std::string SanitizerReport(const std::string& errors)
{
    for (const char* marker : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                               "runtime error:", "WARNING: AddressSanitizer"}) {
        std::size_t at = errors.find(marker);
        if (at != std::string::npos)
            return errors.substr(at > 200 ? at - 200 : 0);
    }
    return std::string();
}

// Resident memory of a running process in bytes, or nothing once it has gone.
std::optional<long long> ResidentBytes(pid_t pid)
{
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:"))
            return std::stoll(line.substr(6)) * 1024;
    return std::nullopt;
}

// The numbers of the stats' total line ("total: levels 3, stages 5, ..."), by name.
std::map<std::string, long long> TotalFigures(const std::string& output)
{
    std::map<std::string, long long> figures;
    std::size_t at = output.rfind("total:");
    if (at == std::string::npos)
        return figures;
    std::string line = output.substr(at, output.find('\n', at) - at);
    static const std::regex kFigure("([a-z]+) ([0-9]+)");
    for (std::sregex_iterator match(line.begin(), line.end(), kFigure), end; match != end; ++match)
        figures[(*match)[1]] = std::stoll((*match)[2]);
    return figures;
}

int CompletedLevelLines(const std::string& output)
{
    static const std::regex kLevelLine("^level [0-9]+: ");
    int count = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        count += std::regex_search(line, kLevelLine) ? 1 : 0;
    return count;
}

struct ResidentFigures
{
    long long atWarmUp = 0;  // the first sample once the warm-up levels were behind
    long long maxAfterWarmUp = 0;
    long long final = 0;  // the last sample before the process ended
    int samples = 0;

    void Sample(long long bytes, bool warmedUp)
    {
        ++samples;
        final = bytes;
        if (!warmedUp)
            return;
        if (atWarmUp == 0)
            atWarmUp = bytes;
        maxAfterWarmUp = std::max(maxAfterWarmUp, bytes);
    }
};

double MiB(long long bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

class LongSoak : public testing::Test
{
protected:
    void SetUp() override
    {
        WriteSoakContent(contentDir);
        Result<GameSettings> settings = GameSettings::Load(contentDir / GameSettings::kFileName);
        ASSERT_TRUE(settings.Ok()) << settings.Error();
        prices = settings.Value().shop.prices;
        AskSanitizersToFailTheChild();
    }

    TempDirectory directory;
    fs::path contentDir = directory.Path() / "content";
    fs::path dataDir = directory.Path() / "data";
    std::vector<int> prices;
};

TEST_F(LongSoak, PlaysLevelAfterLevelWithAdsShopAndSecondChance)
{
    const int levels = FullProof() ? kFullLevels : kQuickLevels;
    const int firstLevel = 1;  // a new player's folder
    auto started = std::chrono::steady_clock::now();
    StoreProcess game({.arguments = {"--headless", "--autoplay", "--levels", std::to_string(levels),
                                     "--seed", "9", "--data-dir", dataDir.string(), "--content-dir",
                                     contentDir.string(), "--stats", "--shop", "--bot-misses", "1",
                                     "--ad-fill", kAdFill, "--ad-delay", kAdDelaySeconds},
                       .reportCommits = true},
                      directory.Path() / "logs");
    ASSERT_TRUE(game.Started());

    ResidentFigures resident;
    StoreRows state;
    StoreRows acknowledged;
    std::vector<std::string> problems;
    long long commits = 0;
    while (true) {
        std::optional<std::string> line = game.NextLine(kSampleMilliseconds);
        if (line) {
            if (std::optional<StoreCommits::Begin> begun = StoreCommits::ParseBegin(*line)) {
                std::string problem = StoreCommits::StepProblem(state, begun->written, prices);
                if (!problem.empty() && problems.size() < 10)
                    problems.push_back(fmt::format("commit {}: {}", commits + 1, problem));
                state = begun->written;
            } else if (line->starts_with("done ")) {
                acknowledged = state;
                ++commits;
            }
        }
        int level = StoreContents::IntOf(state, StoreCommits::kLevelKey, firstLevel);
        if (std::optional<long long> bytes = ResidentBytes(game.Pid()))
            resident.Sample(*bytes, level >= firstLevel + kWarmUpLevels);
        if (!line && game.ReportClosed())
            break;
    }
    ProcessEnd end = game.Wait();
    double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::map<std::string, long long> total = TotalFigures(end.output);

    std::cout << fmt::format(
        "soak: {} levels, {} frames, {} commits, {:.1f} s wall; resident memory at warm-up "
        "(level {}) {:.2f} MiB, max after it {:.2f} MiB, final {:.2f} MiB, {} samples\n",
        total["levels"], total["frames"], commits, wallSeconds, firstLevel + kWarmUpLevels,
        MiB(resident.atWarmUp), MiB(resident.maxAfterWarmUp), MiB(resident.final),
        resident.samples);

    ASSERT_EQ(SanitizerReport(end.errors), "");
    ASSERT_EQ(end.signal, 0) << end.errors;
    ASSERT_EQ(end.exitCode, 0) << end.errors;
    EXPECT_EQ(CompletedLevelLines(end.output), levels) << end.output;
    EXPECT_EQ(total["levels"], levels) << end.output;
    // A missed shot opened the offer every level: most found a video and were continued, and
    // some found none and restarted their level.
    EXPECT_GT(total["continues"], 0) << end.output;
    EXPECT_GT(total["fails"], 0) << end.output;

    for (const std::string& problem : problems)
        ADD_FAILURE() << problem;
    Result<StoreContents> saved = StoreContents::Read(dataDir);
    ASSERT_TRUE(saved.Ok()) << saved.Error();
    EXPECT_EQ(saved.Value().Integrity(), "ok");
    EXPECT_EQ(StoreContents::IntOf(saved.Value().Rows(), StoreCommits::kLevelKey, 0),
              firstLevel + levels);
    for (const auto& [key, value] : acknowledged)
        EXPECT_EQ(saved.Value().Rows().contains(key) ? saved.Value().Rows().at(key) : "-", value)
            << key;
    // The shop bought skins along the way, each paid for (checked commit by commit above).
    EXPECT_GE(StoreCommits::OwnedSkins(saved.Value().Rows()).size(), 2u);

    if (FullProof()) {
        ASSERT_GT(resident.atWarmUp, 0) << "no sample after the warm-up levels";
        EXPECT_LE(resident.maxAfterWarmUp - resident.atWarmUp, kFlatResidentBytes)
            << fmt::format("resident memory grew from {:.2f} MiB to {:.2f} MiB after warm-up",
                           MiB(resident.atWarmUp), MiB(resident.maxAfterWarmUp));
    }
}

// What a careless player's run may do to the store between two commits: the level goes up by
// one at most, owned skins stay owned and the balance never goes below zero. A purchase's price
// is not matched against the balance here: the careless bot may buy in the frame a coin is
// picked up (the careful run above checks the prices).
std::string MonkeyStepProblem(const StoreRows& from, const StoreRows& to)
{
    int levelBefore = StoreContents::IntOf(from, StoreCommits::kLevelKey, 1);
    int levelAfter = StoreContents::IntOf(to, StoreCommits::kLevelKey, 1);
    if (levelAfter < levelBefore || levelAfter > levelBefore + 1)
        return fmt::format("Level went from {} to {} in one commit", levelBefore, levelAfter);
    std::set<int> ownedAfter = StoreCommits::OwnedSkins(to);
    for (int skin : StoreCommits::OwnedSkins(from))
        if (!ownedAfter.contains(skin))
            return fmt::format("skin {} was owned and is not any more", skin);
    if (int coins = StoreContents::IntOf(to, StoreCommits::kMoneyKey, 0); coins < 0)
        return fmt::format("the balance went down to {}", coins);
    return std::string();
}

TEST_F(LongSoak, TheCarelessBotPlaysLevelAfterLevelByTheRules)
{
    const int levels = FullProof() ? kFullMonkeyLevels : kQuickMonkeyLevels;
    const int firstLevel = 1;
    StoreProcess game(
        {.arguments = {"--headless", "--autoplay", "--monkey", "--levels", std::to_string(levels),
                       "--seed", "9", "--data-dir", dataDir.string(), "--content-dir",
                       contentDir.string(), "--stats", "--ad-fill", kAdFill, "--ad-delay",
                       kAdDelaySeconds},
         .reportCommits = true},
        directory.Path() / "logs");
    ASSERT_TRUE(game.Started());

    StoreRows state;
    StoreRows acknowledged;
    std::vector<std::string> problems;
    long long commits = 0;
    while (std::optional<std::string> line = game.NextLine(-1)) {
        if (std::optional<StoreCommits::Begin> begun = StoreCommits::ParseBegin(*line)) {
            std::string problem = MonkeyStepProblem(state, begun->written);
            if (!problem.empty() && problems.size() < 10)
                problems.push_back(fmt::format("commit {}: {}", commits + 1, problem));
            state = begun->written;
        } else if (line->starts_with("done ")) {
            acknowledged = state;
            ++commits;
        }
    }
    ProcessEnd end = game.Wait();
    std::map<std::string, long long> total = TotalFigures(end.output);
    std::cout << fmt::format("monkey soak: {} levels, {} frames, {} commits, {} fails, {} "
                             "continues\n",
                             total["levels"], total["frames"], commits, total["fails"],
                             total["continues"]);

    ASSERT_EQ(SanitizerReport(end.errors), "");
    ASSERT_EQ(end.signal, 0) << end.errors;
    // A broken rule of the level ends the run with 3 and names it.
    ASSERT_EQ(end.exitCode, 0) << end.errors;
    EXPECT_EQ(total["levels"], levels) << end.output;
    for (const std::string& problem : problems)
        ADD_FAILURE() << problem;
    Result<StoreContents> saved = StoreContents::Read(dataDir);
    ASSERT_TRUE(saved.Ok()) << saved.Error();
    EXPECT_EQ(saved.Value().Integrity(), "ok");
    EXPECT_EQ(StoreContents::IntOf(saved.Value().Rows(), StoreCommits::kLevelKey, 0),
              firstLevel + levels);
    for (const auto& [key, value] : acknowledged)
        EXPECT_EQ(saved.Value().Rows().contains(key) ? saved.Value().Rows().at(key) : "-", value)
            << key;
}

}  // namespace
}  // namespace spinshot
