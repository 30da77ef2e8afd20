#pragma once

// The game's timestamp request on a raw loopback socket, timed from connect to close, for the
// responder's tests and its fuzz target (not part of the responder). Every call a signal
// interrupts is resumed: a fuzzer's watchdog alarm landing in a wait is not the server's silence.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

namespace loopback {

// A socket connected to 127.0.0.1:port, or -1 with errno telling why. resetOnClose: close()
// sends a reset, so that thousands of connections leave no TIME_WAIT to use up the ports.
inline int connectTo(int port, bool resetOnClose) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (resetOnClose) {
        const linger reset{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
        return fd;
    if (errno == EINTR) {
        // An interrupted connect goes on by itself; calling it again would answer EALREADY.
        pollfd p{fd, POLLOUT, 0};
        int rc;
        while ((rc = ::poll(&p, 1, -1)) < 0 && errno == EINTR) {
        }
        int error = 0;
        socklen_t length = sizeof(error);
        if (rc > 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
            return fd;
        if (error != 0)
            errno = error;
    }
    const int why = errno;
    ::close(fd);
    errno = why;
    return -1;
}

struct Exchange {
    std::string answer;  // everything the server sent
    long long connectedMs = -1;
    long long closedMs = -1;  // when the server closed; -1: not within the wait
    std::string failure;      // the client's own call that failed, and why

    // Closed by the server within limit after a 200 with decimal seconds for its body.
    bool answeredTheTimeWithin(std::chrono::milliseconds limit) const {
        const size_t body = answer.find("\r\n\r\n");
        return closedMs >= 0 && closedMs <= limit.count() && answer.rfind("HTTP/1.1 200", 0) == 0 &&
               body != std::string::npos && body + 4 < answer.size() && answer[body + 4] >= '0' &&
               answer[body + 4] <= '9';
    }
};

// Asks as the game does and reads until the server closes, or until waitAtMost has passed
// since the start.
inline Exchange askTheTime(int port, std::chrono::milliseconds waitAtMost) {
    using Steady = std::chrono::steady_clock;
    Exchange exchange;
    const auto began = Steady::now();
    const auto since = [began] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - began).count();
    };
    const auto failed = [&exchange](const char* call) {
        exchange.failure = std::string(call) + ": " + std::strerror(errno);
    };
    const int fd = connectTo(port, true);
    if (fd < 0) {
        failed("connect");
        return exchange;
    }
    exchange.connectedMs = since();
    const std::string request =
        "GET /plumvale_timestamp.php HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\n\r\n";
    size_t sent = 0;
    while (sent < request.size()) {
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            failed("send");
            break;
        }
    }
    const auto giveUp = began + waitAtMost;
    while (sent == request.size()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Steady::now()).count();
        if (left <= 0)
            break;
        pollfd p{fd, POLLIN, 0};
        const int rc = ::poll(&p, 1, static_cast<int>(left));
        if (rc < 0 && errno != EINTR) {
            failed("poll");
            break;
        }
        if (rc <= 0)
            continue;
        char buffer[1024];
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n > 0) {
            exchange.answer.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            exchange.closedMs = since();  // closed, or reset
            break;
        }
    }
    ::close(fd);
    return exchange;
}

}  // namespace loopback
