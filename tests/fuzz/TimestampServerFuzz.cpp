// The timestamp server's request guard: any bytes from a client on a loopback socket, and after
// each, a good client must still be answered within 2 s while that client stays connected.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "server/TimestampServer.h"

namespace {

using Steady = std::chrono::steady_clock;
constexpr auto kGoodClientLimit = std::chrono::milliseconds(2000);

std::unique_ptr<TimestampServer> server;

int connectToServer() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        fuzz::fail("no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(server->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        fuzz::fail("the server refused a connection");
    return fd;
}

int millisecondsUntil(Steady::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// The game's request; true when a whole 200 answer with a time came back in time.
bool goodClientAnswered() {
    const auto deadline = Steady::now() + kGoodClientLimit;
    int fd = connectToServer();
    const std::string request =
        "GET /plumvale_timestamp.php HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\n\r\n";
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(request.size())) {
        ::close(fd);
        return false;
    }
    std::string answer;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        int left = millisecondsUntil(deadline);
        if (left == 0 || ::poll(&p, 1, left) <= 0)
            break;
        char buffer[1024];
        ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0)
            break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    const size_t body = answer.find("\r\n\r\n");
    return answer.rfind("HTTP/1.1 200", 0) == 0 && body != std::string::npos &&
           body + 4 < answer.size() && answer[body + 4] >= '0' && answer[body + 4] <= '9';
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    server = std::make_unique<TimestampServer>([] { return int64_t{1'700'000'000}; });
    if (!server->start("127.0.0.1", 0))
        fuzz::fail(server->lastError().c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int hostile = connectToServer();
    size_t sent = 0;
    while (sent < size) {
        ssize_t n = ::send(hostile, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n <= 0)
            break;  // the server closed it, or will not read more now
        sent += static_cast<size_t>(n);
    }
    // The hostile client stays connected, silent, while the good one asks.
    const bool answered = goodClientAnswered();
    ::close(hostile);
    if (!answered)
        fuzz::fail("a good client went unanswered for 2 s");
    return 0;
}
