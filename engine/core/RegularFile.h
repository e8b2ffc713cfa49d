// An open regular file, for files that another program or a damaged install may have swapped
// for something else (a folder, a named pipe, a device, a symbolic link): opening never waits
// on a pipe, and only a regular file is read or written. ContentFile reads the settings with
// it; the data folder's lock and analytics files and the screenshots are written with it.
#pragma once

#include "engine/core/Result.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace spinshot {

enum class FileLinks
{
    Follow,  // a symbolic link is followed, and what it leads to must be a regular file
    Refuse   // a symbolic link in the file's place is refused, so nothing goes through it
};

class [[nodiscard]] RegularFile
{
public:
    // Opens with the open(2) `flags` (O_RDONLY, O_RDWR | O_CREAT, ...; O_TRUNC is refused,
    // since it would act before the check), adding O_NONBLOCK and O_CLOEXEC, and O_NOFOLLOW
    // with FileLinks::Refuse. Something other than a regular file found in the file's place
    // is refused before it is opened, and again after (in case it was swapped in between). The
    // error names the file and what was found there instead.
    static Result<RegularFile> Open(const std::filesystem::path& file, int flags, FileLinks links,
                                    unsigned permissions = 0644);

    // True when a regular file is there, false when nothing is (or it cannot be looked at: opening
    // then says why); an error naming what is there instead, such as a folder or a device.
    // Nothing is opened.
    static Result<bool> Exists(const std::filesystem::path& file, FileLinks links);

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // The rest of the file from the current offset; a file that holds more than `maxBytes` is
    // refused without reading it all.
    [[nodiscard]] Result<std::string> ReadAll(std::size_t maxBytes);
    // Writes every byte, or says why not (a full disk, an I/O error).
    [[nodiscard]] Result<bool> WriteAll(std::string_view bytes);
    // Waits until what was written is on the disk.
    [[nodiscard]] Result<bool> Sync();
    // Closes now; some file systems report a failed write only here.
    [[nodiscard]] Result<bool> Close();
    // Hands the descriptor over to the caller, who closes it.
    int Release();

    int Descriptor() const { return descriptor; }
    const std::filesystem::path& Path() const { return path; }

private:
    RegularFile(std::filesystem::path filePath, int fileDescriptor)
        : path(std::move(filePath)), descriptor(fileDescriptor)
    {}

    std::filesystem::path path;
    int descriptor;  // -1 once closed or released
};

}  // namespace spinshot
