#include "tests/reliability/StoreLockHolder.h"

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <random>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace spinshot {

namespace {

// How long the first spell may take to begin, and a lock the game holds to end.
constexpr int kStartMilliseconds = 10000;
constexpr int kChildBusyMilliseconds = 5000;

volatile std::sig_atomic_t stopRequested = 0;

void OnStop(int)
{
    stopRequested = 1;
}

// Sleeps until the time has passed or a stop is asked for.
void SleepMilliseconds(int milliseconds)
{
    timespec left{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    while (!stopRequested && nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

void WriteAll(int descriptor, const std::string& text)
{
    std::size_t sent = 0;
    while (sent < text.size()) {
        ssize_t result = write(descriptor, text.data() + sent, text.size() - sent);
        if (result > 0)
            sent += static_cast<std::size_t>(result);
        else if (result < 0 && errno != EINTR)
            return;
    }
}

// The child: "ready\n" once it first holds the lock, the spell count when told to stop.
[[noreturn]] void HoldInTurns(const std::filesystem::path& file, const LockRhythm& rhythm,
                              int toParent)
{
    struct sigaction action
    {};
    action.sa_handler = OnStop;
    sigaction(SIGTERM, &action, nullptr);
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        _exit(3);
    sqlite3_busy_timeout(database, kChildBusyMilliseconds);
    std::mt19937 random(rhythm.seed);
    auto draw = [&](int least, int most) {
        return std::uniform_int_distribution<int>(least, most)(random);
    };
    int spells = 0;
    while (!stopRequested) {
        if (sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            _exit(4);
        if (spells++ == 0)
            WriteAll(toParent, "ready\n");
        SleepMilliseconds(draw(rhythm.shortestSpell, rhythm.longestSpell));
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        SleepMilliseconds(draw(rhythm.shortestGap, rhythm.longestGap));
    }
    sqlite3_close_v2(database);
    WriteAll(toParent, std::to_string(spells) + "\n");
    _exit(0);
}

std::string ReadLine(int descriptor, int timeoutMilliseconds)
{
    std::string line;
    char c = 0;
    while (true) {
        pollfd ready{descriptor, POLLIN, 0};
        if (poll(&ready, 1, timeoutMilliseconds) <= 0 || read(descriptor, &c, 1) != 1 || c == '\n')
            return line;
        line += c;
    }
}

}  // namespace

StoreLockHolder::StoreLockHolder(const std::filesystem::path& file, const LockRhythm& rhythm)
{
    int ends[2] = {-1, -1};
    if (!std::filesystem::exists(file) || pipe2(ends, O_CLOEXEC) != 0)
        return;
    pid = fork();
    if (pid == 0) {
        close(ends[0]);
        HoldInTurns(file, rhythm, ends[1]);
    }
    close(ends[1]);
    fromChild = ends[0];
    if (pid > 0 && ReadLine(fromChild, kStartMilliseconds) != "ready")
        Stop();
}

StoreLockHolder::~StoreLockHolder()
{
    Stop();
}

int StoreLockHolder::Stop()
{
    if (pid <= 0)
        return -1;
    kill(pid, SIGTERM);
    std::string count = ReadLine(fromChild, kStartMilliseconds);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    close(fromChild);
    fromChild = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || count.empty())
        return -1;
    return std::stoi(count);
}

}  // namespace spinshot
