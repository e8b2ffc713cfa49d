#include "tests/engine/prefs/FailingVfs.h"

#include <gtest/gtest.h>

namespace spinshot {

// The file SQLite hands to the VFS: ours first, the real VFS's own right behind it.
struct FailingVfs::File
{
    sqlite3_file base;
    FailingVfs* owner;
    sqlite3_file* real;
};

FailingVfs& FailingVfs::Of(sqlite3_vfs* vfs)
{
    return *static_cast<FailingVfs*>(vfs->pAppData);
}

const sqlite3_io_methods FailingVfs::kMethods = {
    3,
    [](sqlite3_file* file) {
        sqlite3_file* real = reinterpret_cast<File*>(file)->real;
        return real->pMethods->xClose(real);
    },
    [](sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
        sqlite3_file* real = reinterpret_cast<File*>(file)->real;
        return real->pMethods->xRead(real, data, amount, offset);
    },
    &FailingVfs::Write,
    [](sqlite3_file* file, sqlite3_int64 size) {
        sqlite3_file* real = reinterpret_cast<File*>(file)->real;
        return real->pMethods->xTruncate(real, size);
    },
    [](sqlite3_file* file, int flags) {
        sqlite3_file* real = reinterpret_cast<File*>(file)->real;
        return real->pMethods->xSync(real, flags);
    },
    [](sqlite3_file* file, sqlite3_int64* size) {
        sqlite3_file* real = reinterpret_cast<File*>(file)->real;
        return real->pMethods->xFileSize(real, size);
    },
    [](sqlite3_file* file, int lock) {
        sqlite3_file* real = reinterpret_cast<File*>(file)->real;
        return real->pMethods->xLock(real, lock);
    },
    [](sqlite3_file* file, int lock) {
        sqlite3_file* real = reinterpret_cast<File*>(file)->real;
        return real->pMethods->xUnlock(real, lock);
    },
    [](sqlite3_file* file, int* reserved) {
        sqlite3_file* real = reinterpret_cast<File*>(file)->real;
        return real->pMethods->xCheckReservedLock(real, reserved);
    },
    [](sqlite3_file* file, int operation, void* argument) {
        sqlite3_file* real = reinterpret_cast<File*>(file)->real;
        return real->pMethods->xFileControl(real, operation, argument);
    },
    [](sqlite3_file* file) {
        sqlite3_file* real = reinterpret_cast<File*>(file)->real;
        return real->pMethods->xSectorSize(real);
    },
    [](sqlite3_file* file) {
        sqlite3_file* real = reinterpret_cast<File*>(file)->real;
        return real->pMethods->xDeviceCharacteristics(real);
    },
    [](sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
        sqlite3_file* real = reinterpret_cast<File*>(file)->real;
        return real->pMethods->xShmMap(real, region, size, extend, memory);
    },
    [](sqlite3_file* file, int offset, int count, int flags) {
        sqlite3_file* real = reinterpret_cast<File*>(file)->real;
        return real->pMethods->xShmLock(real, offset, count, flags);
    },
    [](sqlite3_file* file) {
        sqlite3_file* real = reinterpret_cast<File*>(file)->real;
        real->pMethods->xShmBarrier(real);
    },
    [](sqlite3_file* file, int deleteFlag) {
        sqlite3_file* real = reinterpret_cast<File*>(file)->real;
        return real->pMethods->xShmUnmap(real, deleteFlag);
    },
    [](sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer) {
        sqlite3_file* real = reinterpret_cast<File*>(file)->real;
        return real->pMethods->xFetch(real, offset, amount, pointer);
    },
    [](sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
        sqlite3_file* real = reinterpret_cast<File*>(file)->real;
        return real->pMethods->xUnfetch(real, offset, pointer);
    },
};

FailingVfs::FailingVfs() : real(sqlite3_vfs_find(nullptr))
{
    if (real == nullptr || real->iVersion < 3) {
        ADD_FAILURE() << "SQLite has no default VFS of version 3 to wrap";
        return;
    }
    vfs.iVersion = 3;
    vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    vfs.mxPathname = real->mxPathname;
    vfs.zName = "spinshot-failing";
    vfs.pAppData = this;
    vfs.xOpen = &FailingVfs::Open;
    vfs.xDelete = [](sqlite3_vfs* self, const char* name, int syncDirectory) {
        sqlite3_vfs* base = Of(self).real;
        return base->xDelete(base, name, syncDirectory);
    };
    vfs.xAccess = [](sqlite3_vfs* self, const char* name, int flags, int* result) {
        sqlite3_vfs* base = Of(self).real;
        return base->xAccess(base, name, flags, result);
    };
    vfs.xFullPathname = [](sqlite3_vfs* self, const char* name, int size, char* out) {
        sqlite3_vfs* base = Of(self).real;
        return base->xFullPathname(base, name, size, out);
    };
    vfs.xDlOpen = [](sqlite3_vfs* self, const char* name) {
        sqlite3_vfs* base = Of(self).real;
        return base->xDlOpen(base, name);
    };
    vfs.xDlError = [](sqlite3_vfs* self, int size, char* message) {
        sqlite3_vfs* base = Of(self).real;
        base->xDlError(base, size, message);
    };
    vfs.xDlSym = [](sqlite3_vfs* self, void* library, const char* symbol) {
        sqlite3_vfs* base = Of(self).real;
        return base->xDlSym(base, library, symbol);
    };
    vfs.xDlClose = [](sqlite3_vfs* self, void* library) {
        sqlite3_vfs* base = Of(self).real;
        base->xDlClose(base, library);
    };
    vfs.xRandomness = [](sqlite3_vfs* self, int size, char* out) {
        sqlite3_vfs* base = Of(self).real;
        return base->xRandomness(base, size, out);
    };
    vfs.xSleep = [](sqlite3_vfs* self, int microseconds) {
        sqlite3_vfs* base = Of(self).real;
        return base->xSleep(base, microseconds);
    };
    vfs.xCurrentTime = [](sqlite3_vfs* self, double* now) {
        sqlite3_vfs* base = Of(self).real;
        return base->xCurrentTime(base, now);
    };
    vfs.xGetLastError = [](sqlite3_vfs* self, int size, char* message) {
        sqlite3_vfs* base = Of(self).real;
        return base->xGetLastError(base, size, message);
    };
    vfs.xCurrentTimeInt64 = [](sqlite3_vfs* self, sqlite3_int64* now) {
        sqlite3_vfs* base = Of(self).real;
        return base->xCurrentTimeInt64(base, now);
    };
    vfs.xSetSystemCall = [](sqlite3_vfs* self, const char* name, sqlite3_syscall_ptr call) {
        sqlite3_vfs* base = Of(self).real;
        return base->xSetSystemCall(base, name, call);
    };
    vfs.xGetSystemCall = [](sqlite3_vfs* self, const char* name) {
        sqlite3_vfs* base = Of(self).real;
        return base->xGetSystemCall(base, name);
    };
    vfs.xNextSystemCall = [](sqlite3_vfs* self, const char* name) {
        sqlite3_vfs* base = Of(self).real;
        return base->xNextSystemCall(base, name);
    };
    if (sqlite3_vfs_register(&vfs, 1) != SQLITE_OK)
        ADD_FAILURE() << "could not register the failing VFS";
}

FailingVfs::~FailingVfs()
{
    sqlite3_vfs_unregister(&vfs);
    if (real != nullptr)
        sqlite3_vfs_register(real, 1);
}

void FailingVfs::FailWrites(int code, int allowedWrites)
{
    failing = true;
    failCode = code;
    writesLeft = allowedWrites;
}

void FailingVfs::Heal()
{
    failing = false;
}

int FailingVfs::Open(sqlite3_vfs* self, const char* name, sqlite3_file* file, int flags,
                     int* outFlags)
{
    auto* ours = reinterpret_cast<File*>(file);
    ours->owner = &Of(self);
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    sqlite3_vfs* base = ours->owner->real;
    int code = base->xOpen(base, name, ours->real, flags, outFlags);
    ours->base.pMethods = ours->real->pMethods != nullptr ? &kMethods : nullptr;
    return code;
}

int FailingVfs::Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    auto* ours = reinterpret_cast<File*>(file);
    FailingVfs& owner = *ours->owner;
    if (owner.failing) {
        if (owner.writesLeft == 0) {
            ++owner.refused;
            return owner.failCode;
        }
        --owner.writesLeft;
    }
    return ours->real->pMethods->xWrite(ours->real, data, amount, offset);
}

}  // namespace spinshot
