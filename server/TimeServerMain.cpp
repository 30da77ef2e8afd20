// plumvale-timeserver: serves the game's timestamp from this machine.
//   plumvale-timeserver --port N [--host ADDR]
// Exits 0 on SIGINT or SIGTERM, 64 on bad arguments, 69 when the address cannot be had.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "server/TimestampServer.h"

namespace {

constexpr int kUsageError = 64;   // EX_USAGE
constexpr int kUnavailable = 69;  // EX_UNAVAILABLE

// Every open connection costs a descriptor; take what the system allows (up to a point) and keep
// a margin for the process itself.
size_t connectionCap() {
    constexpr rlim_t kWanted = 65536;
    constexpr rlim_t kMargin = 64;
    constexpr size_t kMostConnections = 16384;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1024 - kMargin;
    rlim_t raised = limit.rlim_max == RLIM_INFINITY ? kWanted : std::min(limit.rlim_max, kWanted);
    if (raised > limit.rlim_cur) {
        rlimit wanted{raised, limit.rlim_max};
        if (setrlimit(RLIMIT_NOFILE, &wanted) == 0)
            limit.rlim_cur = raised;
    }
    if (limit.rlim_cur <= kMargin * 2)
        return 1;
    return std::min<size_t>(kMostConnections, static_cast<size_t>(limit.rlim_cur - kMargin));
}

int usage(const char* problem) {
    if (problem)
        std::fprintf(stderr, "plumvale-timeserver: %s\n", problem);
    std::fprintf(stderr, "usage: plumvale-timeserver --port N [--host ADDR]\n");
    return kUsageError;
}

bool parsePort(const char* text, int* port) {
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (errno || end == text || *end != '\0' || value < 0 || value > 65535)
        return false;
    *port = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    int port = -1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(nullptr);
            return 0;
        }
        if ((arg == "--port" || arg == "--host") && i + 1 >= argc) {
            return usage((arg + " needs a value").c_str());
        }
        if (arg == "--port") {
            if (!parsePort(argv[++i], &port))
                return usage("--port takes a number from 0 to 65535");
        } else if (arg == "--host") {
            host = argv[++i];
        } else {
            return usage(("unknown argument " + arg).c_str());
        }
    }
    if (port < 0)
        return usage("--port is required");

    // Blocked before any thread starts, so every server thread inherits the mask and the signals
    // come to sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    TimestampServer::Limits limits;
    limits.maxConnections = connectionCap();
    TimestampServer server({}, limits);
    if (!server.start(host, port)) {
        std::fprintf(stderr, "plumvale-timeserver: %s\n", server.lastError().c_str());
        return kUnavailable;
    }
    std::printf("plumvale-timeserver: answering %s\n", server.url().c_str());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}
