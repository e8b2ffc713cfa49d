// An SQLite VFS over the system's own that refuses writes on demand, as a full disk or a failing
// drive does. While one lives it is SQLite's default VFS, so every connection the process opens
// afterwards goes through it; close them before it goes. Used by the store's fault tests.
#pragma once

#include <sqlite3.h>

namespace spinshot {

class FailingVfs
{
public:
    FailingVfs();
    ~FailingVfs();
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    // After the next `allowedWrites` writes to any file, every write fails with `code`
    // (SQLITE_FULL, SQLITE_IOERR_WRITE...) until Heal.
    void FailWrites(int code, int allowedWrites = 0);
    void Heal();
    // Writes refused so far: proves that a test met the fault it set up.
    int RefusedWrites() const { return refused; }

private:
    struct File;

    static FailingVfs& Of(sqlite3_vfs* vfs);
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags);
    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset);
    static const sqlite3_io_methods kMethods;

    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    bool failing = false;
    int failCode = SQLITE_OK;
    int writesLeft = 0;
    int refused = 0;
};

}  // namespace spinshot
