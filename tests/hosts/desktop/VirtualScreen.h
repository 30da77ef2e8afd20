/*
 * Starts Xvfb with the write end of a pipe and waits for it to report its display number, which
 * becomes a name such as ":1". The name stays empty when the pipe or the server fails, so callers
 * check it before use.
 */
#pragma once

#include <poll.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "tests/server/ChildProcess.h"

// Xvfb on the first free display number, read back through -displayfd; stopped with the object.
class VirtualScreen {
public:
    VirtualScreen() {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        server_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     "1280x1400x24", "-nolisten", "tcp"},
            false);
        // With the parent's copy closed, the read below sees end of file if the server exits
        // early, instead of waiting for the timeout.
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        // The number ends with a newline. The ten seconds apply to each character, not to the
        // whole wait.
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            name_ = ":" + number;
    }
    const std::string& name() const { return name_; }
    pid_t serverPid() const { return server_ ? server_->pid() : -1; }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
};
