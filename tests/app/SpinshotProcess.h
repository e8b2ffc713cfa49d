// Starts the spinshot executable as a player or CI would and collects its exit code and what
// it printed. Shared by the command-line and the window suites.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace spinshot {

struct RunResult
{
    int exitCode = -1;  // -1 when the process did not exit by itself (a crash)
    std::string output;
};

enum class Capture
{
    Everything,
    ErrorsOnly
};

// Far beyond any run of these suites; a game that hangs (on a pipe in a file's place, say) is
// ended and its test fails instead of holding the whole run.
constexpr int kRunTimeoutSeconds = 240;

// Runs a shell command and collects its exit code and what it printed on stdout.
inline RunResult RunCommand(const std::string& command)
{
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    while (std::size_t read = fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, read);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// `environment` is put in front of the command, e.g. "env -u DISPLAY". After `timeoutSeconds`
// the game is sent SIGTERM, and SIGKILL 5 s later; its exit code is then 124 or 137 (timeout's).
inline RunResult RunSpinshot(const std::string& arguments, Capture capture = Capture::Everything,
                             const std::string& environment = "",
                             int timeoutSeconds = kRunTimeoutSeconds)
{
    std::string command = environment + " timeout -k 5 " + std::to_string(timeoutSeconds) + " " +
                          SPINSHOT_BINARY + " " + arguments +
                          (capture == Capture::Everything ? " 2>&1" : " 2>&1 >/dev/null");
    return RunCommand(command);
}

}  // namespace spinshot
