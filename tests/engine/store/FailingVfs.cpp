/*
 * Puts a thin layer between SQLite and the platform's default VFS, so that file writes can be made
 * to fail on demand. Opening a file places a small header in front of the real file object, and
 * each file call finds the real object through that header and forwards to it. Writes first look
 * at a shared failure code, while memory-mapped fetches are answered here without forwarding. The
 * constructor has to find the real VFS before it registers the shim as the default.
 */
#include "FailingVfs.h"

#include <sqlite3.h>

namespace {

// SQLite calls plain functions, so the state is shared by the whole process. Only one FailingVfs
// may exist at a time: a second would find the shim as the default VFS and forward to itself.
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs shimVfs;
int failCode = SQLITE_OK;
int failures = 0;

// Our header, followed in the same allocation by the real VFS's file object.
struct ShimFile {
    // Must stay the first member, because SQLite passes a pointer to it that is cast back to
    // ShimFile.
    sqlite3_file base;
    sqlite3_file* real;
};

// Valid only for files set up by shimOpen.
sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real;
}

int shimClose(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
int shimRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    return real(f)->pMethods->xRead(real(f), buf, n, off);
}
int shimWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    // While armed, nothing reaches the disk and each refused call is counted. This covers every
    // file opened through the shim, journals included; reads, syncs and truncation still go
    // through.
    if (failCode != SQLITE_OK) {
        ++failures;
        return failCode;
    }
    return real(f)->pMethods->xWrite(real(f), buf, n, off);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int shimSync(sqlite3_file* f, int flags) {
    return real(f)->pMethods->xSync(real(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int shimLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int shimUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int shimCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int shimSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int shimDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int shimShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int shimShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
// Memory-mapped reads would bypass xRead; the store does not enable them, so refuse politely.
int shimFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // Success with a null pointer tells SQLite that no mapping is available, and it falls back to
    // xRead.
    return SQLITE_OK;
}
int shimUnfetch(sqlite3_file*, sqlite3_int64, void*) {
    // Nothing was ever mapped, so there is nothing to release.
    return SQLITE_OK;
}

// Filled by position, so the order must match sqlite3_io_methods. The leading 3 is the interface
// version that includes the fetch pair.
const sqlite3_io_methods shimMethods = {
    3,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReservedLock,
    shimFileControl,
    shimSectorSize,
    shimDeviceCharacteristics,
    shimShmMap,
    shimShmLock,
    shimShmBarrier,
    shimShmUnmap,
    shimFetch,
    shimUnfetch,
};

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // The real object starts right after the header, in the extra room requested through szOsFile.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    shim->base.pMethods = nullptr;
    // SQLite calls xClose whenever pMethods is set, even after a failed open. The shim therefore
    // sets its own only if the real VFS did, so that a close reaches a real file exactly when one
    // is due.
    int rc = realVfs->xOpen(realVfs, name, shim->real, flags, outFlags);
    if (shim->real->pMethods)
        shim->base.pMethods = &shimMethods;
    return rc;
}

// This and the calls below pass realVfs instead of the shim, because the real functions may read
// their own VFS's fields.
int shimDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return realVfs->xDelete(realVfs, name, syncDir);
}
int shimAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return realVfs->xAccess(realVfs, name, flags, out);
}
int shimFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return realVfs->xFullPathname(realVfs, name, n, out);
}
int shimRandomness(sqlite3_vfs*, int n, char* out) {
    return realVfs->xRandomness(realVfs, n, out);
}
int shimSleep(sqlite3_vfs*, int micros) {
    return realVfs->xSleep(realVfs, micros);
}
int shimCurrentTime(sqlite3_vfs*, double* out) {
    return realVfs->xCurrentTime(realVfs, out);
}
int shimGetLastError(sqlite3_vfs*, int n, char* out) {
    return realVfs->xGetLastError(realVfs, n, out);
}
int shimCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return realVfs->xCurrentTimeInt64(realVfs, out);
}

}  // namespace

FailingVfs::FailingVfs() {
    realVfs = sqlite3_vfs_find(nullptr);
    shimVfs = sqlite3_vfs{};
    shimVfs.iVersion = 2;
    // SQLite allocates this many bytes per file. If the header takes 16 bytes and the real object
    // 100, it allocates 116.
    shimVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + realVfs->szOsFile;
    shimVfs.mxPathname = realVfs->mxPathname;
    shimVfs.zName = "plumvale-failing";
    shimVfs.xOpen = shimOpen;
    shimVfs.xDelete = shimDelete;
    shimVfs.xAccess = shimAccess;
    shimVfs.xFullPathname = shimFullPathname;
    shimVfs.xRandomness = shimRandomness;
    shimVfs.xSleep = shimSleep;
    shimVfs.xCurrentTime = shimCurrentTime;
    shimVfs.xGetLastError = shimGetLastError;
    shimVfs.xCurrentTimeInt64 = shimCurrentTimeInt64;
    failCode = SQLITE_OK;
    failures = 0;
    // The 1 makes it the default, so connections opened from now on without naming a VFS go
    // through it.
    sqlite3_vfs_register(&shimVfs, 1);
}

FailingVfs::~FailingVfs() {
    sqlite3_vfs_unregister(&shimVfs);
    failCode = SQLITE_OK;
}

void FailingVfs::failWrites(int resultCode) {
    // Takes effect from the next write, also on connections already open.
    failCode = resultCode;
}
void FailingVfs::healWrites() {
    // Leaves the count of refused writes as it is.
    failCode = SQLITE_OK;
}
int FailingVfs::failedWrites() const {
    // Counts since construction, not since the last failWrites.
    return failures;
}
