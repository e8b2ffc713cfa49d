#include "engine/platform/DataDirectoryLock.h"

#include "engine/core/RegularFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace spinshot {

namespace {

// The holder writes its process id into the file, so that the one refused can say who holds it.
std::string HolderOf(int descriptor)
{
    char text[32] = {};
    ssize_t size = pread(descriptor, text, sizeof text - 1, 0);
    int pid = 0;
    if (size <= 0 || std::from_chars(text, text + size, pid).ec != std::errc() || pid <= 0)
        return std::string();
    return fmt::format(" (process {})", pid);
}

void WriteHolder(int descriptor)
{
    std::string pid = std::to_string(getpid()) + "\n";
    // Only a hint for the message of a refused run: a lock file that cannot be written still
    // locks.
    if (ftruncate(descriptor, 0) == 0 &&
        pwrite(descriptor, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        (void)ftruncate(descriptor, 0);
}

}  // namespace

DataDirectoryLock DataDirectoryLock::Acquire(const std::filesystem::path& dataDir)
{
    std::error_code madeError;
    std::filesystem::create_directories(dataDir, madeError);
    std::filesystem::path file = dataDir / kFileName;
    // Never through a symbolic link, since the holder writes into the file, and never a pipe,
    // which would hold the start. Closed on exec (RegularFile), so that a program the game
    // starts (a browser for a link) does not keep the folder locked after the game has quit.
    Result<RegularFile> opened = RegularFile::Open(file, O_RDWR | O_CREAT, FileLinks::Refuse);
    // A lock file left in a folder that has since become read-only still locks.
    if (!opened.Ok()) {
        Result<RegularFile> readOnly = RegularFile::Open(file, O_RDONLY, FileLinks::Refuse);
        if (readOnly.Ok())
            opened = std::move(readOnly);
    }
    if (!opened.Ok())
        return {LockStatus::Unavailable, -1,
                madeError ? fmt::format("Could not open the lock file {}: {}", file.string(),
                                        madeError.message())
                          : fmt::format("Could not open the lock file {}", opened.Error())};
    int descriptor = opened.Value().Release();

    int result = 0;
    do
        result = flock(descriptor, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        int code = errno;
        std::string holder = code == EWOULDBLOCK ? HolderOf(descriptor) : std::string();
        close(descriptor);
        if (code == EWOULDBLOCK)
            return {LockStatus::InUse, -1,
                    fmt::format("already running: another run of the game{} uses the data "
                                "folder {} and holds {}; close it first",
                                holder, dataDir.string(), file.string())};
        return {LockStatus::Unavailable, -1,
                fmt::format("Could not lock {}: {}", file.string(), std::strerror(code))};
    }
    WriteHolder(descriptor);
    return {LockStatus::Held, descriptor, std::string()};
}

DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept
    : status(other.status), descriptor(std::exchange(other.descriptor, -1)),
      problem(std::move(other.problem))
{}

DataDirectoryLock& DataDirectoryLock::operator=(DataDirectoryLock&& other) noexcept
{
    if (this != &other) {
        if (descriptor >= 0)
            close(descriptor);
        status = other.status;
        descriptor = std::exchange(other.descriptor, -1);
        problem = std::move(other.problem);
    }
    return *this;
}

DataDirectoryLock::~DataDirectoryLock()
{
    // Closing the last descriptor of the open file drops the lock.
    if (descriptor >= 0)
        close(descriptor);
}

}  // namespace spinshot
