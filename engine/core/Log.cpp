#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace spinshot {

namespace {

struct LogState
{
    std::shared_ptr<spdlog::logger> logger;
    bool capturing = false;
    std::vector<LogEntry> captured;

    LogState()
    {
        logger = spdlog::stderr_color_st("spinshot");
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        logger->set_level(spdlog::level::info);
    }
};

LogState& State()
{
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpdlog(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text)
{
    LogState& state = State();
    state.logger->log(ToSpdlog(level), "{}", text);
    if (state.capturing)
        state.captured.push_back({level, std::string(text)});
}

void Log::SetConsoleLevel(LogLevel level)
{
    State().logger->set_level(ToSpdlog(level));
}

void Log::StartCapture()
{
    State().capturing = true;
    State().captured.clear();
}

void Log::StopCapture()
{
    State().capturing = false;
    State().captured.clear();
}

const std::vector<LogEntry>& Log::Captured()
{
    return State().captured;
}

bool Log::CapturedContains(std::string_view text)
{
    for (const LogEntry& entry : State().captured)
        if (entry.text.find(text) != std::string::npos)
            return true;
    return false;
}

}  // namespace spinshot
