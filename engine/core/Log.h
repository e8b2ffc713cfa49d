// The engine's debug log: one spdlog logger for the whole process, plus an in-memory capture
// that tests read to check what was logged. Everything logs through these functions.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace spinshot {

enum class LogLevel
{
    Debug,
    Info,
    Warning,
    Error
};

struct LogEntry
{
    LogLevel level;
    std::string text;
};

class Log
{
public:
    static void Write(LogLevel level, std::string_view text);

    template <typename... Args> static void Debug(fmt::format_string<Args...> f, Args&&... args)
    {
        Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Info(fmt::format_string<Args...> f, Args&&... args)
    {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Warning(fmt::format_string<Args...> f, Args&&... args)
    {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Error(fmt::format_string<Args...> f, Args&&... args)
    {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // Lowest level written to the console; captured entries are kept whatever the level.
    static void SetConsoleLevel(LogLevel level);

    // Starts keeping every entry in memory (tests); StopCapture drops them.
    static void StartCapture();
    static void StopCapture();
    static const std::vector<LogEntry>& Captured();
    static bool CapturedContains(std::string_view text);
};

}  // namespace spinshot
