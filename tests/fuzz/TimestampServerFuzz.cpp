// The timestamp server's request guard: any bytes from a client on a loopback socket, and after
// each, a good client must still be answered within 2 s while that client, and the clients of
// the inputs just before it, stay connected (more of them than the server has workers), and no
// worker may have waited on a client for bytes the server had not gathered as its request.
// libFuzzer's -timeout watchdog is a SIGALRM that lands in the harness's waits, so the good
// client resumes every interrupted call (LoopbackClient.h).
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
#include "server/LoopbackClient.h"
#include "server/TimestampServer.h"

namespace {

using std::chrono::milliseconds;
constexpr milliseconds kGoodClientLimit{2000};
constexpr milliseconds kGoodClientWait{10000};
// Hostile clients kept connected at once, oldest closed first.
constexpr size_t kHostileKept = 24;
// As on a small machine, so that a few clients could hold every worker.
constexpr size_t kWorkers = 4;

std::unique_ptr<TimestampServer> server;
std::deque<int> hostiles;

int connectToServer() {
    const int fd = loopback::connectTo(server->port(), true);
    if (fd < 0) {
        std::fprintf(stderr, "connect: %s\n", std::strerror(errno));
        fuzz::fail("the server refused a connection");
    }
    return fd;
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
        if (n < 0 && errno == EINTR)
            continue;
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
    // Waits past the limit, so that a report can tell a late answer from none.
    const loopback::Exchange good = loopback::askTheTime(server->port(), kGoodClientWait);
    if (!good.failure.empty()) {
        std::fprintf(stderr, "good client: %s\n", good.failure.c_str());
        fuzz::fail("the good client could not ask");
    }
    if (!good.answeredTheTimeWithin(kGoodClientLimit)) {
        std::fprintf(stderr,
                     "good client: connected in %lld ms, closed after %lld ms (-1: not within "
                     "%lld ms), got \"%.80s\"; server: %zu open, %llu refused, %llu timed out, "
                     "%llu evicted, %llu read past the gathered request\n",
                     good.connectedMs, good.closedMs,
                     static_cast<long long>(kGoodClientWait.count()), good.answer.c_str(),
                     server->openConnections(),
                     static_cast<unsigned long long>(server->refusedConnections()),
                     static_cast<unsigned long long>(server->timedOutRequests()),
                     static_cast<unsigned long long>(server->evictedConnections()),
                     static_cast<unsigned long long>(server->readsPastGathered()));
        fuzz::fail("a good client went unanswered for 2 s");
    }
    // Sharper than the good client, whom only a run of such inputs holding every worker at once
    // keeps waiting: one request the guard gathered short is a finding by itself. Counted as its
    // worker reads, which is almost always before the good client's answer (else it is the next
    // input that is kept).
    if (server->readsPastGathered() != 0)
        fuzz::fail("a worker waited on a client for bytes past the request the server gathered");
    return 0;
}
