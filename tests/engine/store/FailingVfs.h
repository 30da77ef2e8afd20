#pragma once

// A SQLite VFS that forwards to the platform's own and, while armed, fails every file write the
// way a full or read-only disk does. Registered as the default VFS, so the store under test uses
// it without knowing.
class FailingVfs {
public:
    FailingVfs();   // registers as the default VFS
    ~FailingVfs();  // unregisters; close every connection first
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    // The result code writes fail with while armed (SQLITE_FULL, SQLITE_IOERR_WRITE, ...).
    void failWrites(int resultCode);
    void healWrites();
    int failedWrites() const;
};
