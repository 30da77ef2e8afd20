#pragma once

// The peers the timestamp responder is built to withstand, for its tests and its benchmark (not
// part of the responder): raw loopback connections that never send a byte, and ones that send
// their request a byte at a time. Header-only; both sides link the responder's library.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace hostile {

// A raw client connection to a loopback port; -1 when refused.
inline int connectTo(int port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Idle connections that never send a byte, and slow ones that send a request a byte every
// byteInterval. Once: the idle ones are opened at the start and kept, each slow one sends one
// complete request. Pressing: the idle ones are reopened as soon as the server drops them, and
// the slow ones trickle header lines that never end, reconnecting when cut off.
class Crowd {
public:
    enum class Mode { ONCE, PRESSING };

    Crowd(int port, int idle, int slow, std::chrono::milliseconds byteInterval, Mode mode) {
        if (mode == Mode::ONCE) {
            for (int i = 0; i < idle; ++i) {
                int fd = connectTo(port);
                if (fd >= 0)
                    idle_.push_back(fd);
            }
        } else {
            threads_.emplace_back([this, port, idle] { keepIdle(port, idle); });
        }
        for (int i = 0; i < slow; ++i) {
            threads_.emplace_back([this, port, byteInterval, mode] {
                if (mode == Mode::ONCE)
                    sendSlowly(port, byteInterval);
                else
                    trickle(port, byteInterval);
            });
        }
    }
    ~Crowd() {
        done_ = true;
        for (std::thread& t : threads_)
            t.join();
        for (int fd : idle_)
            close(fd);
    }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    // The idle connections opened at the start (once).
    size_t idleConnected() const { return idle_.size(); }

private:
    void sendSlowly(int port, std::chrono::milliseconds byteInterval) {
        const std::string request =
            "GET /plumvale_timestamp.php HTTP/1.1\r\nHost: x\r\n"
            "X-Padding: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n\r\n";
        int fd = connectTo(port);
        for (size_t at = 0; fd >= 0 && at < request.size() && !done_; ++at) {
            if (send(fd, &request[at], 1, MSG_NOSIGNAL) != 1)
                break;
            std::this_thread::sleep_for(byteInterval);
        }
        if (fd >= 0)
            close(fd);
    }
    void trickle(int port, std::chrono::milliseconds byteInterval) {
        const std::string head =
            "GET /plumvale_timestamp.php HTTP/1.1\r\nHost: x\r\nX-Padding: aaaaaaaaaaaaaaaa\r\n";
        while (!done_) {
            int fd = connectTo(port);
            for (size_t at = 0; fd >= 0 && !done_; at = (at + 1) % head.size()) {
                if (send(fd, &head[at], 1, MSG_NOSIGNAL) != 1)
                    break;
                std::this_thread::sleep_for(byteInterval);
            }
            if (fd >= 0)
                close(fd);
        }
    }
    // Silent connections, each replaced as soon as the server closes it.
    void keepIdle(int port, int count) {
        std::vector<pollfd> fds;
        for (int i = 0; i < count; ++i)
            fds.push_back({connectTo(port), POLLIN, 0});
        while (!done_) {
            poll(fds.data(), fds.size(), 20);
            for (pollfd& p : fds) {
                if (p.fd < 0 || (p.revents & (POLLIN | POLLHUP | POLLERR))) {
                    if (p.fd >= 0)
                        close(p.fd);
                    p.fd = connectTo(port);
                    p.revents = 0;
                }
            }
        }
        for (pollfd& p : fds)
            if (p.fd >= 0)
                close(p.fd);
    }

    std::vector<int> idle_;
    std::vector<std::thread> threads_;
    std::atomic<bool> done_{false};
};

}  // namespace hostile
