// Runs a shell command for the packaging suites and collects its exit code and what it printed
// (stdout and stderr together), and makes the suites' scratch folders.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace spinshot {

struct ShellResult
{
    int exitCode = -1;  // -1 when the command did not exit by itself
    std::string output;
};

// Every command is ended after `timeoutSeconds`: a hang fails its test instead of the run.
inline ShellResult RunShell(const std::string& command, int timeoutSeconds = 240)
{
    std::string line =
        "timeout -k 5 " + std::to_string(timeoutSeconds) + " sh -c '" + command + "' 2>&1";
    ShellResult result;
    FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    while (std::size_t read = fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, read);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline bool HasCommand(const std::string& name)
{
    return RunShell("command -v " + name).exitCode == 0;
}

// A fresh folder of its own for the running test, removed afterwards.
class ScratchFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("spinshot-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
                  std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

}  // namespace spinshot
