#include "server/TimestampServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>

using Steady = std::chrono::steady_clock;

namespace {

// Longer than any request line and headers the game sends; a request (head and any body) that
// grows past it is refused.
constexpr size_t kHeadLimit = 8192;
// How long a worker may take to write an answer to a client that does not read.
constexpr auto kWriteLimit = std::chrono::milliseconds(1000);
// Waits are cut into slices this long so that stop() is noticed at once.
constexpr int kSliceMs = 20;
// After stop(), how long an answer already being written may take to finish.
constexpr auto kFinishLimit = std::chrono::milliseconds(300);
// After running out of descriptors, the listener rests this long before accepting again.
constexpr int kDescriptorRestMs = 50;

constexpr const char kTooLarge[] =
    "HTTP/1.1 431 Request Header Fields Too Large\r\nConnection: close\r\nContent-Length: "
    "0\r\n\r\n";
constexpr const char kTimedOut[] =
    "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
constexpr const char kBusy[] =
    "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";

// A last word to a client being dropped: never waits, and a client that does not read misses it.
void tellAndForget(int fd, const char* answer) {
    ssize_t ignored = ::send(fd, answer, std::strlen(answer), MSG_DONTWAIT | MSG_NOSIGNAL);
    (void)ignored;
}

constexpr const char kBadLength[] =
    "HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
constexpr const char kPayloadTooLarge[] =
    "HTTP/1.1 413 Payload Too Large\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
constexpr const char kLengthRequired[] =
    "HTTP/1.1 411 Length Required\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";

// The head as cpp-httplib reads it: the request line runs to the first '\n'; after it only a
// line ending in CRLF counts, as a header or, when empty, as the end of the head, and one ending
// in a bare '\n' is skipped. Gathering by any other reading would hand a worker a head whose end
// or length cpp-httplib sees elsewhere, and it would wait on the client until the deadline.
//
// Where the head ends (after its empty line), or npos while it is still coming.
size_t headEnd(const std::string& data) {
    for (size_t lineEnd = data.find('\n'); lineEnd != std::string::npos;) {
        const size_t from = lineEnd + 1;
        lineEnd = data.find('\n', from);
        if (lineEnd == from + 1 && data[from] == '\r')
            return lineEnd + 1;
    }
    return std::string::npos;
}

// The size of the whole request, head and the body it declares, so that the accepting thread
// gathers all of it: a worker handed a head whose body is still to come would wait on the
// client's bytes until the deadline, and a few such clients would hold every worker. Answers
// the refusal instead when the body's length cannot be known in advance: chunked, or a method
// other than GET and HEAD without a Content-Length (cpp-httplib would read those to the end of
// the connection), or anything but one plain Content-Length.
struct RequestSize {
    size_t bytes = 0;
    const char* refusal = nullptr;
};

RequestSize requestSize(const std::string& data, size_t end) {
    RequestSize size{end, nullptr};
    bool haveLength = false;
    // The header lines between the request line and the empty one that ends the head at end.
    for (size_t from = data.find('\n') + 1; from + 2 < end;) {
        const size_t to = data.find('\n', from);
        const bool crlf = to > from && data[to - 1] == '\r';
        const std::string line = crlf ? data.substr(from, to - 1 - from) : std::string();
        from = to + 1;
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            std::string value = line.substr(colon + 1);
            const size_t first = value.find_first_not_of(" \t");
            const size_t last = value.find_last_not_of(" \t");
            value = first == std::string::npos ? "" : value.substr(first, last - first + 1);
            if (name == "transfer-encoding")
                return {0, kLengthRequired};
            if (name == "content-length") {
                if (haveLength || value.empty() || value.size() > 6 ||
                    value.find_first_not_of("0123456789") != std::string::npos)
                    return {0, kBadLength};
                haveLength = true;
                size.bytes = end + std::stoul(value);
            }
        }
    }
    if (!haveLength && data.rfind("GET ", 0) != 0 && data.rfind("HEAD ", 0) != 0)
        return {0, kLengthRequired};
    if (size.bytes > kHeadLimit)
        return {0, kPayloadTooLarge};
    return size;
}

int millisecondsUntil(Steady::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now());
    return static_cast<int>(std::max<int64_t>(0, left.count()));
}

void addressOf(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    int rc = peer ? getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
                  : getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    char text[INET6_ADDRSTRLEN] = "";
    port = 0;
    if (rc == 0 && address.ss_family == AF_INET) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof(text));
        port = ntohs(v4->sin_port);
    } else if (rc == 0 && address.ss_family == AF_INET6) {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof(text));
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

// The connection as cpp-httplib reads it: the head already gathered, then the socket, every
// wait bounded by the request's deadline (reads) or the write limit (the answer) and cut short
// by stop().
class GatheredStream : public httplib::Stream {
public:
    GatheredStream(int fd, std::string head, Steady::time_point readDeadline,
                   const std::atomic<bool>& stopping, std::atomic<uint64_t>& readsPastGathered)
        : fd_(fd),
          head_(std::move(head)),
          readDeadline_(readDeadline),
          writeDeadline_(Steady::now() + kWriteLimit),
          stopping_(stopping),
          readsPastGathered_(readsPastGathered) {}

    bool is_readable() const override {
        return offset_ < head_.size() || waitFor(POLLIN, readDeadline_);
    }
    bool is_writable() const override { return mayWrite() && waitFor(POLLOUT, writeDeadline_); }

    ssize_t read(char* ptr, size_t size) override {
        if (offset_ < head_.size()) {
            size_t n = std::min(size, head_.size() - offset_);
            std::memcpy(ptr, head_.data() + offset_, n);
            offset_ += n;
            return static_cast<ssize_t>(n);
        }
        // cpp-httplib reads no further than it needs, so this is a request the guard misread.
        if (!readPast_) {
            readPast_ = true;
            ++readsPastGathered_;
        }
        if (!waitFor(POLLIN, readDeadline_))
            return -1;
        return ::recv(fd_, ptr, size, 0);
    }
    // Once stop() has begun no answer starts, and one already begun is let finish (within
    // kFinishLimit), so a client never gets a status line without the rest.
    ssize_t write(const char* ptr, size_t size) override {
        if (!mayWrite() || !waitFor(POLLOUT, writeDeadline_))
            return -1;
        ssize_t sent = ::send(fd_, ptr, size, MSG_NOSIGNAL);
        if (sent > 0)
            begun_ = true;
        return sent;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        addressOf(fd_, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        addressOf(fd_, false, ip, port);
    }
    socket_t socket() const override { return fd_; }

private:
    bool mayWrite() const {
        if (!stopping_)
            return true;
        if (!begun_)
            return false;
        if (!finishBy_)
            finishBy_ = Steady::now() + kFinishLimit;
        return true;
    }
    bool waitFor(short events, Steady::time_point deadline) const {
        const bool finishing = (events & POLLOUT) && begun_;
        for (;;) {
            if (stopping_ && !finishing)
                return false;
            if (stopping_ && !mayWrite())
                return false;
            if (finishBy_)
                deadline = std::min(deadline, *finishBy_);
            int left = millisecondsUntil(deadline);
            if (left == 0)
                return false;
            pollfd p{fd_, events, 0};
            int rc = ::poll(&p, 1, std::min(left, kSliceMs));
            if (rc > 0)
                return (p.revents & (events | POLLHUP)) != 0 && !(p.revents & (POLLERR | POLLNVAL));
            if (rc < 0 && errno != EINTR)
                return false;
        }
    }

    int fd_;
    std::string head_;
    size_t offset_ = 0;
    Steady::time_point readDeadline_;
    Steady::time_point writeDeadline_;
    const std::atomic<bool>& stopping_;
    std::atomic<uint64_t>& readsPastGathered_;
    bool readPast_ = false;
    bool begun_ = false;  // some of the answer has gone out
    mutable std::optional<Steady::time_point> finishBy_;
};

}  // namespace

// cpp-httplib parses, routes and answers; the sockets, deadlines and limits are ours, because
// its own loop gives each connection a thread and bounds only each single read.
class TimestampServer::Router : public httplib::Server {
public:
    explicit Router(const TimestampServer::Clock& clock) {
        Get(kPath, [&clock](const httplib::Request&, httplib::Response& response) {
            response.set_header("Cache-Control", "no-store");
            response.set_content(std::to_string(clock()), "text/plain");
        });
    }
    // One request, then the connection closes.
    bool answer(httplib::Stream& stream) {
        bool closed = false;
        return process_request(stream, true, closed, [](httplib::Request&) {});
    }
};

TimestampServer::TimestampServer(Clock clock) : TimestampServer(std::move(clock), Limits{}) {}

TimestampServer::TimestampServer(Clock clock, Limits limits)
    : clock_(std::move(clock)), limits_(limits) {
    if (!clock_)
        clock_ = [] { return static_cast<int64_t>(std::time(nullptr)); };
    if (limits_.workers == 0)
        limits_.workers = std::max<size_t>(4, std::thread::hardware_concurrency());
    if (limits_.maxConnections == 0)
        limits_.maxConnections = 1;
    router_ = std::make_unique<Router>(clock_);
}

TimestampServer::~TimestampServer() {
    stop();
}

bool TimestampServer::start(const std::string& host, int port) {
    if (isRunning()) {
        lastError_ = "already answering on " + baseUrl();
        return false;
    }
    lastError_.clear();
    auto fail = [&](int error) {
        lastError_ = "cannot listen on " + host + ":" + std::to_string(port) +
                     (error ? std::string(": ") + std::strerror(error) : std::string());
        return false;
    };

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    int rc = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (rc != 0) {
        lastError_ =
            "cannot listen on " + host + ":" + std::to_string(port) + ": " + gai_strerror(rc);
        return false;
    }
    int error = 0;
    for (addrinfo* a = found; a && listener_ < 0; a = a->ai_next) {
        int fd =
            ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            error = errno;
            continue;
        }
        // Plain SO_REUSEADDR: a restart need not wait out TIME_WAIT, yet a port another server
        // listens on stays refused (SO_REUSEPORT would quietly share it).
        int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, SOMAXCONN) != 0) {
            error = errno;
            ::close(fd);
            continue;
        }
        listener_ = fd;
    }
    freeaddrinfo(found);
    if (listener_ < 0)
        return fail(error);

    std::string boundIp;
    addressOf(listener_, false, boundIp, port_);
    host_ = host;
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake_ < 0) {
        int e = errno;
        ::close(listener_);
        listener_ = -1;
        return fail(e);
    }
    stopping_ = false;
    open_ = 0;
    acceptor_ = std::thread([this] { acceptLoop(); });
    for (size_t i = 0; i < limits_.workers; ++i)
        workers_.emplace_back([this] { workerLoop(); });
    return true;
}

void TimestampServer::stop() {
    if (!isRunning())
        return;
    stopping_ = true;
    uint64_t one = 1;
    ssize_t ignored = ::write(wake_, &one, sizeof(one));
    (void)ignored;
    if (acceptor_.joinable())
        acceptor_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Pending& p : complete_)
            closeConnection(p.fd);
        complete_.clear();
        // A worker waiting for a request's body notices the stop within a slice and closes
        // its socket before any answer; one writing an answer finishes it (GatheredStream).
    }
    ready_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
    workers_.clear();
    ::close(listener_);
    ::close(wake_);
    listener_ = -1;
    wake_ = -1;
}

void TimestampServer::closeConnection(int fd) {
    ::close(fd);
    --open_;
}

void TimestampServer::acceptLoop() {
    std::vector<Pending> pending;
    std::vector<pollfd> polled;
    auto restUntil = Steady::now();
    while (!stopping_) {
        bool listening = Steady::now() >= restUntil;
        polled.clear();
        polled.push_back({wake_, POLLIN, 0});
        polled.push_back({listener_, static_cast<short>(listening ? POLLIN : 0), 0});
        int timeout = listening ? -1 : millisecondsUntil(restUntil);
        for (const Pending& p : pending) {
            polled.push_back({p.fd, POLLIN, 0});
            int left = millisecondsUntil(p.deadline);
            timeout = timeout < 0 ? left : std::min(timeout, left);
        }
        int rc = ::poll(polled.data(), polled.size(), timeout);
        if (rc < 0 && errno != EINTR)
            break;
        if (stopping_)
            break;

        // Read what has come in and drop whoever is out of time; the vector is compacted as
        // it goes (pending[i] matches polled[i + 2]).
        auto now = Steady::now();
        size_t kept = 0;
        for (size_t i = 0; i < pending.size(); ++i) {
            Pending& p = pending[i];
            bool done = false;
            if (polled[i + 2].revents != 0)
                done = readSome(p);
            if (!done && now >= p.deadline) {
                ++timedOut_;
                tellAndForget(p.fd, kTimedOut);
                closeConnection(p.fd);
                done = true;
            }
            // Never moved onto itself: a string moved onto itself is left empty, and the part
            // of the head gathered so far would be lost.
            if (!done && kept != i)
                pending[kept] = std::move(p);
            if (!done)
                ++kept;
        }
        pending.resize(kept);

        if ((polled[1].revents & POLLIN) && !acceptAll(pending))
            restUntil = Steady::now() + std::chrono::milliseconds(kDescriptorRestMs);
        if (polled[1].revents & (POLLERR | POLLNVAL))
            break;
    }
    for (const Pending& p : pending)
        closeConnection(p.fd);
}

bool TimestampServer::acceptAll(std::vector<Pending>& pending) {
    for (;;) {
        int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // Out of descriptors, the listener would wake the loop at once again and again.
            return !(errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM);
        }
        if (open_.load() >= limits_.maxConnections) {
            // Full: the connection that has waited longest without finishing its request gives
            // up its place, so silent clients cannot lock everyone else out; a newcomer is
            // turned away only while every place is taken by a request being answered.
            if (pending.empty()) {
                ++refused_;
                tellAndForget(fd, kBusy);
                ::close(fd);
                continue;
            }
            ++evicted_;
            tellAndForget(pending.front().fd, kTimedOut);
            closeConnection(pending.front().fd);
            pending.erase(pending.begin());
        }
        ++open_;
        pending.push_back({fd, Steady::now() + limits_.requestDeadline, {}});
        // Most clients have sent their request by now: take it without another round.
        if (readSome(pending.back()))
            pending.pop_back();
    }
}

bool TimestampServer::readSome(Pending& connection) {
    char buffer[2048];
    for (;;) {
        ssize_t n = ::recv(connection.fd, buffer, sizeof(buffer), 0);
        if (n > 0) {
            connection.head.append(buffer, static_cast<size_t>(n));
            const size_t end = headEnd(connection.head);
            // Too long whether it came whole in one read or in parts: the head itself counts,
            // not how much has arrived by now (a body may follow it in the same read).
            const bool headTooLong =
                end != std::string::npos ? end > kHeadLimit : connection.head.size() > kHeadLimit;
            if (headTooLong) {
                tellAndForget(connection.fd, kTooLarge);
                closeConnection(connection.fd);
                return true;
            }
            if (end != std::string::npos) {
                const RequestSize size = requestSize(connection.head, end);
                if (size.refusal) {
                    tellAndForget(connection.fd, size.refusal);
                    closeConnection(connection.fd);
                    return true;
                }
                if (connection.head.size() >= size.bytes)
                    break;
            }
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return false;
        closeConnection(connection.fd);  // gone before finishing its request
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        complete_.push_back(std::move(connection));
    }
    ready_.notify_one();
    return true;
}

void TimestampServer::workerLoop() {
    for (;;) {
        Pending job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ready_.wait(lock, [&] { return stopping_ || !complete_.empty(); });
            if (stopping_)
                return;
            job = std::move(complete_.front());
            complete_.pop_front();
            answering_.insert(job.fd);
        }
        GatheredStream stream(job.fd, std::move(job.head), job.deadline, stopping_,
                              readsPastGathered_);
        if (router_->answer(stream))
            ++answered_;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            answering_.erase(job.fd);
        }
        closeConnection(job.fd);
    }
}

std::string TimestampServer::baseUrl() const {
    bool ipv6 = host_.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + host_ + "]" : host_) + ":" + std::to_string(port_);
}
