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

// `environment` is put in front of the command, e.g. "env -u DISPLAY".
inline RunResult RunSpinshot(const std::string& arguments, Capture capture = Capture::Everything,
                             const std::string& environment = "")
{
    std::string command = environment + " " + SPINSHOT_BINARY + " " + arguments +
                          (capture == Capture::Everything ? " 2>&1" : " 2>&1 >/dev/null");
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

}  // namespace spinshot
