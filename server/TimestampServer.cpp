#include "server/TimestampServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace {

// Plain SO_REUSEADDR: a restart need not wait out TIME_WAIT, yet a port another server listens
// on stays refused (the library's default, SO_REUSEPORT, would quietly share it).
void reuseAddressOnly(socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

constexpr auto kStartLimit = std::chrono::seconds(5);

}  // namespace

TimestampServer::TimestampServer(Clock clock) : clock_(std::move(clock)) {
    if (!clock_)
        clock_ = [] { return static_cast<int64_t>(std::time(nullptr)); };
}

TimestampServer::~TimestampServer() {
    stop();
}

bool TimestampServer::start(const std::string& host, int port) {
    if (server_) {
        lastError_ = "already answering on " + baseUrl();
        return false;
    }
    lastError_.clear();
    auto server = std::make_unique<httplib::Server>();
    server->set_socket_options(reuseAddressOnly);
    server->new_task_queue = [] { return new httplib::ThreadPool(2); };
    // One answer per connection: an idle kept-alive client would otherwise hold stop() for the
    // whole keep-alive timeout.
    server->set_keep_alive_max_count(1);
    server->Get(kPath, [this](const httplib::Request&, httplib::Response& response) {
        response.set_header("Cache-Control", "no-store");
        response.set_content(std::to_string(clock_()), "text/plain");
    });

    errno = 0;
    int bound = port;
    bool ok =
        port == 0 ? (bound = server->bind_to_any_port(host)) > 0 : server->bind_to_port(host, port);
    if (!ok) {
        int error = errno;
        lastError_ = "cannot listen on " + host + ":" + std::to_string(port) +
                     (error ? std::string(": ") + std::strerror(error) : std::string());
        return false;
    }

    host_ = host;
    port_ = bound;
    server_ = std::move(server);
    listenEnded_ = false;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenEnded_ = true;
    });
    // stop() only reaches a server that has begun listening, so wait for that here.
    auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (!server_->is_running() && !listenEnded_ && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!server_->is_running()) {
        lastError_ = "the listener on " + baseUrl() + " did not start";
        stop();
        return false;
    }
    return true;
}

void TimestampServer::stop() {
    if (!server_)
        return;
    server_->stop();
    if (thread_.joinable())
        thread_.join();
    server_.reset();
}

std::string TimestampServer::baseUrl() const {
    bool ipv6 = host_.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + host_ + "]" : host_) + ":" + std::to_string(port_);
}
