// The local analytics recorder: the session start line in the data folder, one per run, its
// time in UTC, and a folder it cannot write to.
#include "engine/analytics/LocalAnalyticsRecorder.h"

#include "engine/analytics/MemoryAnalytics.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "tests/engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <iomanip>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace spinshot {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> Lines(const std::filesystem::path& file)
{
    std::istringstream in(TempDirectory::Read(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Parses an ISO 8601 UTC time with milliseconds, as the recorder writes it.
std::chrono::system_clock::time_point ParseIsoUtc(const std::string& text)
{
    std::tm utc{};
    int millis = 0;
    std::istringstream in(text);
    in >> std::get_time(&utc, "%Y-%m-%dT%H:%M:%S");
    char dot = 0;
    in >> dot >> millis;
    EXPECT_FALSE(in.fail()) << text;
    return std::chrono::system_clock::from_time_t(timegm(&utc)) + std::chrono::milliseconds(millis);
}

class LocalAnalyticsRecorderTest : public testing::Test
{
protected:
    static std::vector<LogEntry> Warnings()
    {
        std::vector<LogEntry> warnings;
        for (const LogEntry& entry : Log::Captured())
            if (entry.level >= LogLevel::Warning)
                warnings.push_back(entry);
        return warnings;
    }

    ManualClock clock;
    World world{clock};
    TempDirectory folder;
};

TEST_F(LocalAnalyticsRecorderTest, TheSessionStartIsOneJsonLineWithTimeVersionAndSessionId)
{
    LocalAnalyticsRecorder recorder(world, folder.Path() / "data", "1.2.3");
    auto before = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    recorder.Initialize();
    auto after = std::chrono::system_clock::now();

    std::vector<std::string> lines = Lines(folder.Path() / "data" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    nlohmann::json line = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(line.at("event"), "sessionStart");
    EXPECT_EQ(line.at("version"), "1.2.3");
    std::string id = line.at("sessionId");
    EXPECT_EQ(id, recorder.SessionId());
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    std::string time = line.at("time");
    ASSERT_TRUE(std::regex_match(time, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
        << time;
    auto recorded = ParseIsoUtc(time);
    EXPECT_GE(recorded, before);
    EXPECT_LE(recorded, after);
}

TEST_F(LocalAnalyticsRecorderTest, EachRunAppendsOneSessionStartWithItsOwnId)
{
    std::string firstId;
    {
        LocalAnalyticsRecorder first(world, folder.Path(), "0.1.0");
        first.Initialize();
        first.Initialize();  // every game scene start asks again
        firstId = first.SessionId();
    }
    LocalAnalyticsRecorder second(world, folder.Path(), "0.2.0");
    second.Initialize();

    std::vector<std::string> lines = Lines(folder.Path() / LocalAnalyticsRecorder::kFileName);
    ASSERT_EQ(lines.size(), 2u);
    nlohmann::json earlier = nlohmann::json::parse(lines[0]);
    nlohmann::json later = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(earlier.at("sessionId"), firstId);
    EXPECT_EQ(earlier.at("version"), "0.1.0");
    EXPECT_EQ(later.at("sessionId"), second.SessionId());
    EXPECT_EQ(later.at("version"), "0.2.0");
    EXPECT_NE(firstId, second.SessionId());
}

TEST_F(LocalAnalyticsRecorderTest, AFolderThatCannotBeWrittenIsLoggedAndTheGameGoesOn)
{
    // A plain file where the folder should be: no folder can be made under it, even as root.
    TempDirectory::Write(folder.Path() / "blocked", "not a folder");
    LocalAnalyticsRecorder recorder(world, folder.Path() / "blocked" / "data", "0.1.0");
    Log::StartCapture();
    recorder.Initialize();
    recorder.Initialize();
    std::vector<LogEntry> warnings = Warnings();
    Log::StopCapture();

    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].text.find((folder.Path() / "blocked" / "data").string()),
              std::string::npos)
        << warnings[0].text;
    EXPECT_EQ(GameAnalytics::Current(), &recorder);
}

enum class InPlace
{
    LinkToAFile,
    LinkToNothing,
    NamedPipe,
    LinkToANamedPipe,
    Folder
};

class LocalAnalyticsRecorderInPlace : public LocalAnalyticsRecorderTest,
                                      public testing::WithParamInterface<InPlace>
{
protected:
    // Opening a pipe that blocked would hang the run: the test dies instead.
    void SetUp() override { alarm(20); }
    void TearDown() override { alarm(0); }
};

// Appending through a link would grow another program's file, and a pipe without a reader
// would hold the first frame for good.
TEST_P(LocalAnalyticsRecorderInPlace, GetsOneWarningIsLeftAsItWasAndTheGameGoesOn)
{
    std::filesystem::path file = folder.Path() / LocalAnalyticsRecorder::kFileName;
    std::filesystem::path outside = folder.Path() / "someone-elses";
    switch (GetParam()) {
    case InPlace::LinkToAFile:
        TempDirectory::Write(outside, "theirs");
        std::filesystem::create_symlink(outside, file);
        break;
    case InPlace::LinkToNothing:
        std::filesystem::create_symlink(outside, file);
        break;
    case InPlace::NamedPipe:
        ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
        break;
    case InPlace::LinkToANamedPipe:
        ASSERT_EQ(mkfifo(outside.c_str(), 0644), 0);
        std::filesystem::create_symlink(outside, file);
        break;
    case InPlace::Folder:
        std::filesystem::create_directory(file);
        break;
    }
    std::filesystem::file_type before = std::filesystem::symlink_status(file).type();
    LocalAnalyticsRecorder recorder(world, folder.Path(), "0.1.0");

    Log::StartCapture();
    recorder.Initialize();
    recorder.Initialize();
    std::vector<LogEntry> warnings = Warnings();
    Log::StopCapture();

    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].text.find(file.string()), std::string::npos) << warnings[0].text;
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), before);
    if (GetParam() == InPlace::LinkToAFile) {
        EXPECT_EQ(TempDirectory::Read(outside), "theirs");
    }
    if (GetParam() == InPlace::LinkToNothing) {
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(outside)));
    }
    EXPECT_EQ(GameAnalytics::Current(), &recorder);
}

std::string NameOf(const testing::TestParamInfo<InPlace>& info)
{
    static const char* const names[] = {"LinkToAFile", "LinkToNothing", "NamedPipe",
                                        "LinkToANamedPipe", "Folder"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Places, LocalAnalyticsRecorderInPlace,
                         testing::Values(InPlace::LinkToAFile, InPlace::LinkToNothing,
                                         InPlace::NamedPipe, InPlace::LinkToANamedPipe,
                                         InPlace::Folder),
                         NameOf);

TEST(LocalAnalyticsRecorderTimeTest, TimesAreUtcWithMilliseconds)
{
    struct Case
    {
        std::chrono::system_clock::time_point time;
        const char* text;
    };
    const Case cases[] = {
        {std::chrono::system_clock::time_point{}, "1970-01-01T00:00:00.000Z"},
        {std::chrono::system_clock::from_time_t(1714555800) + 250ms, "2024-05-01T09:30:00.250Z"},
        {std::chrono::system_clock::from_time_t(946684799) + 999ms, "1999-12-31T23:59:59.999Z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalAnalyticsRecorder::IsoUtcTime(c.time), c.text);
}

TEST(GameAnalyticsTest, TheServiceIsTheWorldsWhileItLives)
{
    ManualClock clock;
    World world(clock);
    EXPECT_EQ(GameAnalytics::Current(), nullptr);
    {
        MemoryAnalytics analytics(world);
        EXPECT_EQ(GameAnalytics::Current(), &analytics);
        GameAnalytics::Current()->Initialize();
        GameAnalytics::Current()->Initialize();
        EXPECT_EQ(analytics.InitializeCalls(), 2);
        EXPECT_TRUE(analytics.SessionStarted());
    }
    EXPECT_EQ(GameAnalytics::Current(), nullptr);
}

}  // namespace
}  // namespace spinshot
