// Another program on the store's file, as a backup or a sqlite3 shell would be: a child process
// with a SQLite connection of its own that takes the write lock (BEGIN IMMEDIATE) for a spell,
// lets it go for a gap, and again, until stopped. The store's reliability harnesses run the game
// beside it.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace spinshot {

// Spells and gaps in milliseconds, each drawn anew between its shortest and longest.
struct LockRhythm
{
    int shortestSpell = 8;
    int longestSpell = 8;
    int shortestGap = 2;
    int longestGap = 2;
    unsigned seed = 1;
};

class StoreLockHolder
{
public:
    // Returns once the child holds the lock for the first time; Started is false when it could
    // not (no such file, no fork).
    StoreLockHolder(const std::filesystem::path& file, const LockRhythm& rhythm);
    // Stops a child still running.
    ~StoreLockHolder();
    StoreLockHolder(const StoreLockHolder&) = delete;
    StoreLockHolder& operator=(const StoreLockHolder&) = delete;

    bool Started() const { return pid > 0; }
    // Stops the child and returns the number of spells it held the lock for, -1 when it failed.
    int Stop();

private:
    pid_t pid = -1;
    int fromChild = -1;
};

}  // namespace spinshot
