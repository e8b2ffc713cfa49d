#include "engine/analytics/LocalAnalyticsRecorder.h"

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/World.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cassert>
#include <cstdint>
#include <random>
#include <system_error>

#include <fcntl.h>

namespace spinshot {

namespace {

std::string NewSessionId()
{
    std::random_device entropy;
    std::string id;
    for (int word = 0; word < 4; ++word)
        id += fmt::format("{:08x}", static_cast<std::uint32_t>(entropy()));
    return id;
}

}  // namespace

LocalAnalyticsRecorder::LocalAnalyticsRecorder(World& world, std::filesystem::path dataFolder,
                                               std::string gameVersion)
    : world(&world), file(std::move(dataFolder) / kFileName), gameVersion(std::move(gameVersion)),
      sessionId(NewSessionId())
{
    assert(world.Service<GameAnalytics>() == nullptr &&
           "LocalAnalyticsRecorder: the world has an analytics service");
    world.SetService<GameAnalytics>(this);
}

LocalAnalyticsRecorder::~LocalAnalyticsRecorder()
{
    if (world->Service<GameAnalytics>() == this)
        world->SetService<GameAnalytics>(nullptr);
}

void LocalAnalyticsRecorder::Initialize()
{
    if (started)
        return;
    started = true;
    nlohmann::json line = {{"event", "sessionStart"},
                           {"time", IsoUtcTime(std::chrono::system_clock::now())},
                           {"version", gameVersion},
                           {"sessionId", sessionId}};
    Result<bool> written = AppendLine(line.dump());
    if (!written.Ok() && !writeErrorLogged) {
        writeErrorLogged = true;
        Log::Warning("{}; analytics are not recorded in this run", written.Error());
    }
}

std::string LocalAnalyticsRecorder::IsoUtcTime(std::chrono::system_clock::time_point time)
{
    auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(time - seconds).count();
    std::tm utc = fmt::gmtime(std::chrono::system_clock::to_time_t(seconds));
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", utc, millis);
}

Result<bool> LocalAnalyticsRecorder::AppendLine(const std::string& line)
{
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return Result<bool>::Failure(fmt::format("Cannot create the analytics folder '{}': {}",
                                                 file.parent_path().string(), error.message()));
    // Never through a symbolic link, nor into a pipe that would hold the first frame.
    Result<RegularFile> out =
        RegularFile::Open(file, O_WRONLY | O_APPEND | O_CREAT, FileLinks::Refuse, 0666);
    if (!out.Ok())
        return Result<bool>::Failure("Cannot open the analytics file " + out.Error());
    Result<bool> written = out.Value().WriteAll(line + '\n');
    if (!written.Ok())
        return Result<bool>::Failure("Cannot write to the analytics file " + written.Error());
    Result<bool> closed = out.Value().Close();
    if (!closed.Ok())
        return Result<bool>::Failure("Cannot write to the analytics file " + closed.Error());
    return true;
}

}  // namespace spinshot
