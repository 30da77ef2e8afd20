#pragma once

#include <memory>
#include <string>

namespace engine {

// Tells other processes that a game is using the store at a path: an advisory lock (flock) on
// <store>.lock, held for as long as the object lives. The kernel drops it when the process ends,
// however it ends, so a crashed game never leaves the store locked.
class StoreLock {
public:
    // The lock, or nothing when another holder has it (or the lock file cannot be opened);
    // `why` then says which, and `held` whether another holder has it.
    static std::unique_ptr<StoreLock> tryAcquire(const std::string& storePath, std::string* why,
                                                 bool* held = nullptr);
    static std::string lockPathFor(const std::string& storePath) { return storePath + ".lock"; }

    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    explicit StoreLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
