#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// The timestamp responder: answers GET /plumvale_timestamp.php with the current Unix time in
// decimal seconds (text/plain) and 404 elsewhere. Embedded in-process on a loopback port by the
// desktop host and the tests, and run standalone by plumvale-timeserver.
//
// Built to hold against hostile clients: one thread accepts and gathers every whole request
// (line, headers and the body a Content-Length declares; a body of unknown length is refused)
// without blocking, each connection has a deadline for its whole request, connections
// beyond a cap are closed at once (the longest-waiting idle one, or the newcomer), a pool of
// workers (never waiting on a slow client's bytes) lets cpp-httplib parse and answer the complete
// requests, and stop() ends everything within a fraction of a second whatever the clients do.
class TimestampServer {
public:
    static constexpr const char* kPath = "/plumvale_timestamp.php";
    // Unix seconds. Called on the server's own threads, so it must be safe to call from any.
    using Clock = std::function<int64_t()>;

    struct Limits {
        // From the connection's arrival to the end of its request line and headers (and any
        // body): a client that has not sent them by then is closed.
        std::chrono::milliseconds requestDeadline{2000};
        // Open connections at once. At the cap, the one that has waited longest without sending
        // a whole request is closed to make room; when every one is being answered, the
        // newcomer is closed as it arrives.
        size_t maxConnections = 1024;
        // Workers that answer complete requests; 0 takes one per core (at least four).
        size_t workers = 0;
    };

    // With no clock, the system's wall clock.
    explicit TimestampServer(Clock clock = {});
    TimestampServer(Clock clock, Limits limits);
    ~TimestampServer();
    TimestampServer(const TimestampServer&) = delete;
    TimestampServer& operator=(const TimestampServer&) = delete;

    // Listens on host:port (port 0: any free port) and answers on threads of its own. False,
    // with lastError() telling why, when the address cannot be had (say, the port is taken).
    bool start(const std::string& host = "127.0.0.1", int port = 0);
    // Stops listening, drops every open connection and joins the server's threads. Safe to call
    // when not running.
    void stop();

    bool isRunning() const { return listener_ >= 0; }
    int port() const { return port_; }
    const std::string& host() const { return host_; }
    // http://host:port, what the game's timestamp setting takes.
    std::string baseUrl() const;
    // The full address of the timestamp.
    std::string url() const { return baseUrl() + kPath; }
    const std::string& lastError() const { return lastError_; }
    const Limits& limits() const { return limits_; }

    // Counts since start, for the operator and the tests.
    size_t openConnections() const { return open_.load(); }
    uint64_t refusedConnections() const { return refused_.load(); }
    uint64_t timedOutRequests() const { return timedOut_.load(); }
    uint64_t evictedConnections() const { return evicted_.load(); }
    uint64_t answeredRequests() const { return answered_.load(); }
    // Requests whose answering had to wait on the client for bytes past what the accepting
    // thread gathered: cpp-httplib read the request differently from the guard. Always 0 unless
    // the two disagree, when such a client holds a worker until its deadline.
    uint64_t readsPastGathered() const { return readsPastGathered_.load(); }

    class Router;  // cpp-httplib's routing and answering, fed a complete request

private:
    struct Pending {
        int fd;
        std::chrono::steady_clock::time_point deadline;
        std::string head;
    };

    void acceptLoop();
    // False when the process ran out of descriptors.
    bool acceptAll(std::vector<Pending>& pending);
    // True when the connection is done with here (handed on or closed).
    bool readSome(Pending& connection);
    void workerLoop();
    void closeConnection(int fd);

    Clock clock_;
    Limits limits_;
    std::unique_ptr<Router> router_;
    int listener_ = -1;
    int wake_ = -1;  // eventfd: stop() rouses the accepting thread
    std::thread acceptor_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Pending> complete_;  // requests whose head has arrived, waiting for a worker
    std::set<int> answering_;       // sockets a worker is answering now
    std::atomic<bool> stopping_{false};
    std::atomic<size_t> open_{0};
    std::atomic<uint64_t> refused_{0};
    std::atomic<uint64_t> timedOut_{0};
    std::atomic<uint64_t> evicted_{0};
    std::atomic<uint64_t> answered_{0};
    std::atomic<uint64_t> readsPastGathered_{0};
    std::string host_;
    int port_ = 0;
    std::string lastError_;
};
