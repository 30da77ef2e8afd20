#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

// The timestamp responder: answers GET /plumvale_timestamp.php with the current Unix time in
// decimal seconds (text/plain) and 404 elsewhere. Embedded in-process on a loopback port by the
// desktop host and the tests, and run standalone by plumvale-timeserver.
class TimestampServer {
public:
    static constexpr const char* kPath = "/plumvale_timestamp.php";
    // Unix seconds. Called on the server's own threads, so it must be safe to call from any.
    using Clock = std::function<int64_t()>;

    // With no clock, the system's wall clock.
    explicit TimestampServer(Clock clock = {});
    ~TimestampServer();
    TimestampServer(const TimestampServer&) = delete;
    TimestampServer& operator=(const TimestampServer&) = delete;

    // Listens on host:port (port 0: any free port) and answers on a thread of its own. False,
    // with lastError() telling why, when the address cannot be had (say, the port is taken).
    bool start(const std::string& host = "127.0.0.1", int port = 0);
    // Stops listening and joins the server's threads. Safe to call when not running.
    void stop();

    bool isRunning() const { return static_cast<bool>(server_); }
    int port() const { return port_; }
    const std::string& host() const { return host_; }
    // http://host:port, what the game's timestamp setting takes.
    std::string baseUrl() const;
    // The full address of the timestamp.
    std::string url() const { return baseUrl() + kPath; }
    const std::string& lastError() const { return lastError_; }

private:
    Clock clock_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> listenEnded_{false};
    std::string host_;
    int port_ = 0;
    std::string lastError_;
};
