// Keeps a second run of the game off a data folder that a first run is using, so that two runs
// never write their own level and balance over each other's. GameRunner takes it at start-up.
#pragma once

#include <filesystem>
#include <string>

namespace spinshot {

enum class LockStatus
{
    Held,        // this run has the folder until the lock is destroyed
    InUse,       // another running process has it
    Unavailable  // no lock can be taken here (no folder, no access, no lock support)
};

// An exclusive advisory lock (flock) on spinshot.lock in the folder. The kernel drops it when the
// process ends, however it ends, so a run that was killed never leaves its folder locked.
class [[nodiscard]] DataDirectoryLock
{
public:
    static constexpr const char* kFileName = "spinshot.lock";

    // Tries once, without waiting; creates the folder and the lock file when they are missing.
    static DataDirectoryLock Acquire(const std::filesystem::path& dataDir);

    DataDirectoryLock(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock& operator=(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
    ~DataDirectoryLock();

    LockStatus Status() const { return status; }
    // Why the lock is not held, naming the lock file (and the process holding it when known);
    // empty while held.
    const std::string& Problem() const { return problem; }

private:
    DataDirectoryLock(LockStatus lockStatus, int lockDescriptor, std::string why)
        : status(lockStatus), descriptor(lockDescriptor), problem(std::move(why))
    {}

    LockStatus status;
    int descriptor;  // -1 unless held
    std::string problem;
};

}  // namespace spinshot
