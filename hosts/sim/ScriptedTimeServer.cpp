/*
 * Answers the timestamp path over loopback HTTP with whatever the script last set, and keeps a
 * second port that refuses connections. start() binds both ports and runs the listener on its own
 * thread, while pool workers enter handle(). The methods that pick an answer go through setMode(),
 * which switches the mode under mutex_ and wakes the workers parked in handle(). baseUrl() depends
 * on the mode, so a caller has to ask again after a switch to or from refusal.
 */
#include "ScriptedTimeServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "game/core/TimeServerSetting.h"

namespace {

constexpr const char* kHost = "127.0.0.1";
// Enough threads that held requests never starve a later one.
constexpr size_t kThreads = 16;
constexpr int kDroppedStatus = 503;

// Takes the place of httplib's default option, SO_REUSEPORT where the platform has it, which could
// let a second socket share the port and receive some of its connections.
void reuseAddressOnly(socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

std::string urlOf(int port) {
    return std::string("http://") + kHost + ":" + std::to_string(port);
}

}  // namespace

ScriptedTimeServer::ScriptedTimeServer() = default;

ScriptedTimeServer::~ScriptedTimeServer() {
    stop();
}

bool ScriptedTimeServer::start(std::string* why) {
    // A socket bound to a loopback port that never listens: connecting to it is refused.
    refusingSocket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 lets the kernel choose a free port. getsockname() below writes that choice back into
    // `address` in network byte order, hence the ntohs().
    address.sin_port = 0;
    inet_pton(AF_INET, kHost, &address.sin_addr);
    socklen_t length = sizeof(address);
    if (refusingSocket_ < 0 ||
        bind(refusingSocket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(refusingSocket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        *why = std::string("cannot bind a loopback port: ") + std::strerror(errno);
        return false;
    }
    refusingPort_ = ntohs(address.sin_port);

    server_ = std::make_unique<httplib::Server>();
    server_->set_socket_options(reuseAddressOnly);
    server_->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    // One request per connection, so that an idle connection does not occupy a worker.
    server_->set_keep_alive_max_count(1);
    server_->Get(TimeServerSetting::kTimestampPath,
                 [this](const httplib::Request&, httplib::Response& response) {
                     int status = 200;
                     std::string body;
                     handle(status, body);
                     response.status = status;
                     response.set_header("Cache-Control", "no-store");
                     response.set_content(body, "text/plain");
                 });
    // Binding apart from listening makes the port known before the thread starts.
    port_ = server_->bind_to_any_port(kHost);
    if (port_ <= 0) {
        *why = "cannot listen on a loopback port";
        server_.reset();
        return false;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // listen_after_bind() blocks its own thread, so this one polls every millisecond, for at most
    // five seconds, until the server reports that it runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!server_->is_running()) {
        *why = "the loopback listener did not start";
        stop();
        return false;
    }
    return true;
}

void ScriptedTimeServer::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Has to be set before server_->stop() and the join: a worker still parked in handle()
        // would keep the listener thread from ending.
        stopping_ = true;
        held_ = 0;
    }
    modeChanged_.notify_all();
    if (server_) {
        server_->stop();
        if (thread_.joinable())
            thread_.join();
        server_.reset();
    }
    if (refusingSocket_ >= 0) {
        close(refusingSocket_);
        refusingSocket_ = -1;
    }
}

void ScriptedTimeServer::handle(int& status, std::string& body) {
    std::unique_lock<std::mutex> lock(mutex_);
    ++received_;
    if (mode_ == Mode::Silent) {
        // Counted as held until the script releases it; the release itself uncounts it, so the
        // simulator waits for the answer even before this thread has woken up.
        ++held_;
        // Waits for the end of this particular silence rather than for a mode. If the script
        // answers and falls silent again before the thread wakes, silence_ has gone from 0 to 1,
        // say, and the wait still ends; the switch below then finds Silent and answers 503.
        const uint64_t parkedIn = silence_;
        modeChanged_.wait(lock, [&] { return silence_ != parkedIn || stopping_; });
    }
    switch (mode_) {
        case Mode::Body:
            status = 200;
            body = body_;
            break;
        case Mode::Status:
            status = status_;
            break;
        case Mode::Silent:
        case Mode::Refuse:
            status = kDroppedStatus;
            break;
    }
}

void ScriptedTimeServer::setMode(Mode mode) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only leaving silence ends it: a second beSilent() changes neither counter and the
        // requests stay parked. held_ drops to zero for all of them here, so a worker must not
        // decrement it after waking.
        if (mode_ == Mode::Silent && mode != Mode::Silent) {
            ++silence_;
            held_ = 0;
        }
        mode_ = mode;
    }
    modeChanged_.notify_all();
}

void ScriptedTimeServer::answerBody(std::string body) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stored before the mode changes, so that a held request woken by setMode() finds the new
        // body.
        body_ = std::move(body);
    }
    setMode(Mode::Body);
}

void ScriptedTimeServer::answerStatus(int status) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        status_ = status;
    }
    setMode(Mode::Status);
}

void ScriptedTimeServer::beSilent() {
    setMode(Mode::Silent);
}

void ScriptedTimeServer::refuse() {
    // The listener keeps running; what changes is the address baseUrl() gives out and the 503 for
    // requests that still reach the old port.
    setMode(Mode::Refuse);
}

ScriptedTimeServer::Mode ScriptedTimeServer::mode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return mode_;
}

std::string ScriptedTimeServer::baseUrl() const {
    // mode() releases mutex_ before the port is read, which works because the ports are written
    // only in start().
    return urlOf(mode() == Mode::Refuse ? refusingPort_ : port_);
}

int ScriptedTimeServer::heldRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
}

int ScriptedTimeServer::receivedRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}
