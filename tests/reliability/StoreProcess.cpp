#include "tests/reliability/StoreProcess.h"

#include "app/CommitReportingStore.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace spinshot {

namespace {

// Far above the descriptors a test has open, so that the report's end is not one of them.
constexpr int kChildReportDescriptor = 100;
constexpr uid_t kNobody = 65534;

std::string ReadWhole(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

StoreProcess::StoreProcess(const StoreProcessOptions& options,
                           const std::filesystem::path& logFolder)
    : outputFile(logFolder / "stdout.txt"), errorFile(logFolder / "stderr.txt")
{
    std::filesystem::create_directories(logFolder);
    // Everything the child needs is made before fork: after it, only exec-safe calls.
    std::vector<std::string> words{SPINSHOT_BINARY};
    words.insert(words.end(), options.arguments.begin(), options.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!std::string_view(*entry).starts_with(CommitReportingStore::kEnvironmentVariable))
            environment.emplace_back(*entry);
    if (options.reportCommits)
        environment.push_back(std::string(CommitReportingStore::kEnvironmentVariable) + "=" +
                              std::to_string(kChildReportDescriptor));
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int report[2] = {-1, -1};
    if (output < 0 || errors < 0 || (options.reportCommits && pipe2(report, O_CLOEXEC) != 0)) {
        close(output);
        close(errors);
        return;
    }
    bool dropRights = options.unprivileged && geteuid() == 0;
    pid = fork();
    if (pid == 0) {
        // dup2 gives the copies without close-on-exec.
        if (dup2(output, STDOUT_FILENO) < 0 || dup2(errors, STDERR_FILENO) < 0)
            _exit(126);
        if (options.reportCommits && dup2(report[1], kChildReportDescriptor) < 0)
            _exit(126);
        if (dropRights &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(output);
    close(errors);
    if (options.reportCommits) {
        close(report[1]);
        reportDescriptor = report[0];
    }
    reportClosed = !options.reportCommits;
}

StoreProcess::~StoreProcess()
{
    if (pid > 0 && !end) {
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    if (reportDescriptor >= 0)
        close(reportDescriptor);
}

std::optional<std::string> StoreProcess::NextLine(int timeoutMilliseconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (true) {
        std::size_t newline = pending.find('\n');
        if (newline != std::string::npos) {
            std::string line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            return line;
        }
        if (reportClosed)
            return std::nullopt;
        int wait = -1;
        if (timeoutMilliseconds >= 0) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() < 0)
                return std::nullopt;
            wait = static_cast<int>(left.count());
        }
        pollfd ready{reportDescriptor, POLLIN, 0};
        int polled = poll(&ready, 1, wait);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled == 0)
            return std::nullopt;
        char buffer[4096];
        ssize_t size = read(reportDescriptor, buffer, sizeof buffer);
        if (size > 0) {
            pending.append(buffer, static_cast<std::size_t>(size));
        } else if (size == 0 || errno != EINTR) {
            // A last line without its newline was cut short by the end of the process.
            reportClosed = true;
            pending.clear();
        }
    }
}

void StoreProcess::Kill()
{
    if (pid > 0 && !end)
        kill(pid, SIGKILL);
}

void StoreProcess::Terminate()
{
    if (pid > 0 && !end)
        kill(pid, SIGTERM);
}

ProcessEnd StoreProcess::Wait()
{
    if (end)
        return *end;
    ProcessEnd result;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
        if (WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            result.signal = WTERMSIG(status);
    }
    result.output = ReadWhole(outputFile);
    result.errors = ReadWhole(errorFile);
    end = result;
    return result;
}

}  // namespace spinshot
