// The spinshot executable run by the store's reliability harnesses: started with fork and exec
// so that a test can kill it at any moment, read the commits it reports (CommitReportingStore)
// and run it without the right to write a folder.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace spinshot {

struct StoreProcessOptions
{
    std::vector<std::string> arguments;
    bool reportCommits = false;  // the report lines come out of NextLine
    // As the "nobody" user when the test runs as root, for whom a folder's permissions would
    // not count.
    bool unprivileged = false;
};

struct ProcessEnd
{
    int exitCode = -1;  // -1 unless the process exited by itself
    int signal = 0;     // the signal that ended it, 0 when it exited
    std::string output;
    std::string errors;
};

class StoreProcess
{
public:
    // Its standard output and error go to files in logFolder, so that a long run never blocks on
    // a full pipe.
    StoreProcess(const StoreProcessOptions& options, const std::filesystem::path& logFolder);
    // Kills and reaps a process still running.
    ~StoreProcess();
    StoreProcess(const StoreProcess&) = delete;
    StoreProcess& operator=(const StoreProcess&) = delete;

    bool Started() const { return pid > 0; }
    pid_t Pid() const { return pid; }
    // The next whole report line, waiting up to timeoutMilliseconds (-1: as long as it takes);
    // nothing on a time-out or once every line has been read and the process has gone.
    std::optional<std::string> NextLine(int timeoutMilliseconds);
    bool ReportClosed() const { return reportClosed; }

    void Kill();
    // SIGTERM: the game ends its frame loop, commits and exits as after a quit.
    void Terminate();
    // Waits for the end and collects what it printed.
    ProcessEnd Wait();

private:
    pid_t pid = -1;
    int reportDescriptor = -1;
    bool reportClosed = false;
    std::string pending;
    std::filesystem::path outputFile;
    std::filesystem::path errorFile;
    std::optional<ProcessEnd> end;
};

}  // namespace spinshot
