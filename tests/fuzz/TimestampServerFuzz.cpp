// The timestamp server's request guard: any bytes from a client on a loopback socket, and after
// each, a good client must still be answered within 2 s while that client, and the clients of
// the inputs just before it, stay connected (more of them than the server has workers).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "server/TimestampServer.h"

namespace {

using Steady = std::chrono::steady_clock;
using std::chrono::milliseconds;
constexpr milliseconds kGoodClientLimit{2000};
// Hostile clients kept connected at once, oldest closed first.
constexpr size_t kHostileKept = 24;
// As on a small machine, so that a few clients could hold every worker.
constexpr size_t kWorkers = 4;

std::unique_ptr<TimestampServer> server;
std::deque<int> hostiles;

long long millisecondsSince(Steady::time_point start) {
    return std::chrono::duration_cast<milliseconds>(Steady::now() - start).count();
}

int connectToServer() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        fuzz::fail("no socket");
    // Closed with a reset, so that thousands of inputs a second leave no TIME_WAIT behind to use
    // up the machine's ephemeral ports (other programs on it need them too).
    const linger reset{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(server->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        std::fprintf(stderr, "connect: %s\n", std::strerror(errno));
        fuzz::fail("the server refused a connection");
    }
    return fd;
}

// The game's request, timed; what came back and when, for the report when it was too late.
struct GoodClient {
    std::string answer;
    long long connectedMs = 0;
    long long answeredMs = -1;  // until the server closed; -1: not within 10 s

    bool answeredInTime() const {
        const size_t body = answer.find("\r\n\r\n");
        return answeredMs >= 0 && answeredMs <= kGoodClientLimit.count() &&
               answer.rfind("HTTP/1.1 200", 0) == 0 && body != std::string::npos &&
               body + 4 < answer.size() && answer[body + 4] >= '0' && answer[body + 4] <= '9';
    }
};

GoodClient askAsTheGameDoes() {
    GoodClient good;
    const auto began = Steady::now();
    int fd = connectToServer();
    good.connectedMs = millisecondsSince(began);
    const std::string request =
        "GET /plumvale_timestamp.php HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\n\r\n";
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
        static_cast<ssize_t>(request.size())) {
        // Waits past the limit, so that a report can tell a late answer from none.
        const auto giveUp = began + milliseconds(10000);
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            const long long left =
                std::chrono::duration_cast<milliseconds>(giveUp - Steady::now()).count();
            if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
                break;
            char buffer[1024];
            const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            if (n <= 0) {
                good.answeredMs = millisecondsSince(began);
                break;
            }
            good.answer.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return good;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TimestampServer::Limits limits;
    limits.workers = kWorkers;
    server = std::make_unique<TimestampServer>([] { return int64_t{1'700'000'000}; }, limits);
    if (!server->start("127.0.0.1", 0))
        fuzz::fail(server->lastError().c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int hostile = connectToServer();
    size_t sent = 0;
    while (sent < size) {
        const ssize_t n = ::send(hostile, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n <= 0)
            break;  // the server closed it, or will not read more now
        sent += static_cast<size_t>(n);
    }
    // The hostile clients stay connected, silent, while the good one asks.
    hostiles.push_back(hostile);
    if (hostiles.size() > kHostileKept) {
        ::close(hostiles.front());
        hostiles.pop_front();
    }
    const GoodClient good = askAsTheGameDoes();
    if (!good.answeredInTime()) {
        std::fprintf(stderr,
                     "good client: connected in %lld ms, closed after %lld ms, got \"%.80s\"; "
                     "server: %zu open, %llu refused, %llu timed out, %llu evicted\n",
                     good.connectedMs, good.answeredMs, good.answer.c_str(),
                     server->openConnections(),
                     static_cast<unsigned long long>(server->refusedConnections()),
                     static_cast<unsigned long long>(server->timedOutRequests()),
                     static_cast<unsigned long long>(server->evictedConnections()));
        fuzz::fail("a good client went unanswered for 2 s");
    }
    return 0;
}
