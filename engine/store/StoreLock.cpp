#include "engine/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<StoreLock> StoreLock::tryAcquire(const std::string& storePath, std::string* why,
                                                 bool* held) {
    if (held)
        *held = false;
    const std::string path = lockPathFor(storePath);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (why)
            *why = "cannot open " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    // flock, not fcntl locks: two opens in one process exclude each other too, so the simulator's
    // own running game refuses its import the way a separate game process does.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (held)
            *held = error == EWOULDBLOCK;
        if (why) {
            *why = error == EWOULDBLOCK ? std::string("the game is running; close it first")
                                        : "cannot lock " + path + ": " + std::strerror(error);
        }
        return nullptr;
    }
    return std::unique_ptr<StoreLock>(new StoreLock(fd));
}

StoreLock::~StoreLock() {
    ::close(fd_);
}

}  // namespace engine
