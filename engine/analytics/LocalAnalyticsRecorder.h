// The analytics service of the real game: it records the session start as one JSON line in
// analytics.jsonl in the user's data folder, beside the preference store. Nothing leaves the
// machine. Start-up makes it after the World and passes the game's version.
#pragma once

#include "engine/analytics/GameAnalytics.h"
#include "engine/core/Result.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace spinshot {

class World;

class LocalAnalyticsRecorder final : public GameAnalytics
{
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // Registers itself as the world's analytics service until destroyed. The session id is
    // drawn here, from the system's entropy, so the game's seeded Random is untouched.
    LocalAnalyticsRecorder(World& world, std::filesystem::path dataFolder, std::string gameVersion);
    ~LocalAnalyticsRecorder() override;
    LocalAnalyticsRecorder(const LocalAnalyticsRecorder&) = delete;
    LocalAnalyticsRecorder& operator=(const LocalAnalyticsRecorder&) = delete;

    // The first call appends the session start: {"event": "sessionStart", "time": UTC time in
    // ISO 8601 with milliseconds, "version", "sessionId"}. A file that cannot be written is
    // logged once and the game goes on.
    void Initialize() override;

    const std::filesystem::path& FilePath() const { return file; }
    // 32 lower-case hexadecimal digits (128 random bits).
    const std::string& SessionId() const { return sessionId; }

    // "2024-05-01T09:30:00.250Z".
    static std::string IsoUtcTime(std::chrono::system_clock::time_point time);

private:
    // Appends one line to the file, creating the folder and the file when missing.
    [[nodiscard]] Result<bool> AppendLine(const std::string& line);

    World* world;
    std::filesystem::path file;
    std::string gameVersion;
    std::string sessionId;
    bool started = false;
    bool writeErrorLogged = false;
};

}  // namespace spinshot
