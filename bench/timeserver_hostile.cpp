// How long a well-behaved game waits for its timestamp: alone, and while a crowd of hostile
// clients (a thousand silent connections, reopened as the server drops them, and forty that
// trickle one header byte every 50 ms) presses on the same responder. One request per
// connection, timed from connect to the server closing it.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/HostileClients.h"
#include "server/TimestampServer.h"

using namespace std::chrono_literals;

namespace {

using hostile::connectTo;

bool goodRequest(int port) {
    int fd = connectTo(port);
    if (fd < 0)
        return false;
    static const std::string request =
        "GET /plumvale_timestamp.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    std::string answer;
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) > 0) {
        char buffer[512];
        ssize_t n;
        while ((n = recv(fd, buffer, sizeof(buffer), 0)) > 0)
            answer.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return answer.rfind("HTTP/1.1 200", 0) == 0;
}

void BM_GoodRequest(benchmark::State& state) {
    TimestampServer server;
    if (!server.start()) {
        state.SkipWithError("the server did not start");
        return;
    }
    std::unique_ptr<hostile::Crowd> crowd;
    if (state.range(0)) {
        crowd = std::make_unique<hostile::Crowd>(server.port(), 1000, 40, 50ms,
                                                 hostile::Crowd::Mode::PRESSING);
        std::this_thread::sleep_for(300ms);  // the crowd is in place
    }
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int failed = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        failed += !goodRequest(server.port());
        auto end = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        state.counters["max_us"] = micros.back();
    }
    state.counters["failed"] = failed;
    state.counters["timed_out"] = static_cast<double>(server.timedOutRequests());
    state.counters["evicted"] = static_cast<double>(server.evictedConnections());
    state.SetLabel(state.range(0) ? "under a hostile crowd" : "alone");
    crowd.reset();
    server.stop();
}

}  // namespace

BENCHMARK(BM_GoodRequest)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3.0)
    ->UseRealTime();

BENCHMARK_MAIN();
