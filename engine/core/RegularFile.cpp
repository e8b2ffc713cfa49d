#include "engine/core/RegularFile.h"

#include <fmt/format.h>

#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace spinshot {

namespace {

constexpr std::size_t kMebibyte = 1024 * 1024;

const char* KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISLNK(mode))
        return "a symbolic link";
    return "not a plain file";
}

std::string NotRegular(const std::string& name, mode_t mode)
{
    if (S_ISLNK(mode))
        return fmt::format("{}: is a symbolic link, which is not followed here", name);
    return fmt::format("{}: is {}, not a regular file", name, KindOf(mode));
}

std::string Amount(std::size_t bytes)
{
    if (bytes >= kMebibyte && bytes % kMebibyte == 0)
        return fmt::format("{} MiB", bytes / kMebibyte);
    return fmt::format("{} bytes", bytes);
}

}  // namespace

Result<RegularFile> RegularFile::Open(const std::filesystem::path& file, int flags, FileLinks links,
                                      unsigned permissions)
{
    assert((flags & O_TRUNC) == 0 &&
           "RegularFile::Open: O_TRUNC would empty whatever is there before it is checked");
    std::string name = file.string();
    // Looked at first, so that a device is never opened at all (opening some has effects).
    Result<bool> there = Exists(file, links);
    if (!there.Ok())
        return Result<RegularFile>::Failure(there.Error());

    int openFlags = flags | O_NONBLOCK | O_CLOEXEC | (links == FileLinks::Refuse ? O_NOFOLLOW : 0);
    int descriptor = -1;
    do
        descriptor = open(name.c_str(), openFlags, static_cast<mode_t>(permissions));
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        int code = errno;
        // Swapped in after the look: a link refused (ELOOP), a pipe without a reader (ENXIO).
        there = Exists(file, links);
        if (!there.Ok())
            return Result<RegularFile>::Failure(there.Error());
        return Result<RegularFile>::Failure(fmt::format("{}: {}", name, std::strerror(code)));
    }
    struct stat opened = {};
    if (fstat(descriptor, &opened) != 0) {
        int code = errno;
        close(descriptor);
        return Result<RegularFile>::Failure(fmt::format("{}: {}", name, std::strerror(code)));
    }
    if (!S_ISREG(opened.st_mode)) {
        close(descriptor);
        return Result<RegularFile>::Failure(NotRegular(name, opened.st_mode));
    }
    return RegularFile(file, descriptor);
}

Result<bool> RegularFile::Exists(const std::filesystem::path& file, FileLinks links)
{
    std::string name = file.string();
    struct stat found = {};
    int result =
        links == FileLinks::Follow ? stat(name.c_str(), &found) : lstat(name.c_str(), &found);
    if (result != 0)
        return false;
    if (!S_ISREG(found.st_mode))
        return Result<bool>::Failure(NotRegular(name, found.st_mode));
    return true;
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : path(std::move(other.path)), descriptor(std::exchange(other.descriptor, -1))
{}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    if (this != &other) {
        if (descriptor >= 0)
            close(descriptor);
        path = std::move(other.path);
        descriptor = std::exchange(other.descriptor, -1);
    }
    return *this;
}

RegularFile::~RegularFile()
{
    if (descriptor >= 0)
        close(descriptor);
}

Result<std::string> RegularFile::ReadAll(std::size_t maxBytes)
{
    assert(descriptor >= 0 && "RegularFile::ReadAll: the file is closed");
    std::string tooLarge =
        fmt::format("{}: is larger than {}, the most it may hold", path.string(), Amount(maxBytes));
    struct stat info = {};
    if (fstat(descriptor, &info) == 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return Result<std::string>::Failure(tooLarge);
    // The size told is only a hint: the file may grow while it is read.
    std::string text;
    char buffer[64 * 1024];
    while (true) {
        ssize_t got = read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Result<std::string>::Failure(
                fmt::format("{}: {}", path.string(), std::strerror(errno)));
        if (got == 0)
            return text;
        if (text.size() + static_cast<std::size_t>(got) > maxBytes)
            return Result<std::string>::Failure(tooLarge);
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

Result<bool> RegularFile::WriteAll(std::string_view bytes)
{
    assert(descriptor >= 0 && "RegularFile::WriteAll: the file is closed");
    while (!bytes.empty()) {
        ssize_t put = write(descriptor, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return Result<bool>::Failure(fmt::format(
                "{}: {}", path.string(), put < 0 ? std::strerror(errno) : "nothing was written"));
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

Result<bool> RegularFile::Sync()
{
    assert(descriptor >= 0 && "RegularFile::Sync: the file is closed");
    int result = 0;
    do
        result = fsync(descriptor);
    while (result != 0 && errno == EINTR);
    if (result != 0)
        return Result<bool>::Failure(fmt::format("{}: {}", path.string(), std::strerror(errno)));
    return true;
}

Result<bool> RegularFile::Close()
{
    assert(descriptor >= 0 && "RegularFile::Close: the file is closed");
    // On Linux the descriptor is gone even when close fails, EINTR included: never retried.
    int result = close(std::exchange(descriptor, -1));
    if (result != 0 && errno != EINTR)
        return Result<bool>::Failure(fmt::format("{}: {}", path.string(), std::strerror(errno)));
    return true;
}

int RegularFile::Release()
{
    return std::exchange(descriptor, -1);
}

}  // namespace spinshot
