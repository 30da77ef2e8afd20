#include "server/TimestampServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <poll.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "engine/net/HttpClient.h"
#include "server/HostileClients.h"
#include "server/LoopbackClient.h"
#include "tests/support/HttpFetch.h"

using namespace std::chrono_literals;

namespace {

// A port the kernel just handed out and took back: free, as far as anyone can tell.
int freeLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

bool acceptsConnections(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return ok;
}

// What the game accepts: decimal digits only, a time within a minute of this machine's.
void expectCurrentTime(const Fetched& f) {
    ASSERT_TRUE(f.succeeded) << f.error;
    ASSERT_FALSE(f.body.empty());
    for (char c : f.body)
        ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << f.body;
    long long served = std::strtoll(f.body.c_str(), nullptr, 10);
    EXPECT_LE(std::llabs(served - static_cast<long long>(std::time(nullptr))), 60) << f.body;
}

std::string executable() {
    // Appended, not added: GCC 12's optimiser misreads `string + const char*` as a bounds error.
    std::string path = PLUMVALE_BINARY_DIR;
    path += "/server/plumvale-timeserver";
    return path;
}

class TimestampServerTest : public ::testing::Test {
protected:
    void TearDown() override { engine::HttpClient::destroyInstance(); }
};

}  // namespace

TEST_F(TimestampServerTest, AnswersTheTimeOfItsClockAsPlainDecimalText) {
    std::atomic<int64_t> now{1400000000};
    TimestampServer server([&] { return now.load(); });
    ASSERT_TRUE(server.start()) << server.lastError();
    EXPECT_GT(server.port(), 0);
    EXPECT_EQ(server.url(),
              "http://127.0.0.1:" + std::to_string(server.port()) + "/plumvale_timestamp.php");

    Fetched f = fetchWithEngine(server.url());
    EXPECT_TRUE(f.succeeded) << f.error;
    EXPECT_EQ(f.body, "1400000000");
    now = 2147483648;  // past January 2038 still reads whole
    EXPECT_EQ(fetchWithEngine(server.url()).body, "2147483648");

    httplib::Client raw("127.0.0.1", server.port());
    auto answer = raw.Get(TimestampServer::kPath);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->get_header_value("Content-Type"), "text/plain");
    EXPECT_EQ(answer->get_header_value("Cache-Control"), "no-store");
}

TEST_F(TimestampServerTest, EveryOtherPathIsNotFound) {
    TimestampServer server([] { return int64_t{1400000000}; });
    ASSERT_TRUE(server.start());
    for (const char* path :
         {"/", "/plumvale_timestamp", "/plumvale_timestamp.php/x", "/index.php"}) {
        SCOPED_TRACE(path);
        Fetched f = fetchWithEngine(server.baseUrl() + path);
        EXPECT_FALSE(f.succeeded);
        EXPECT_EQ(f.code, 404);
        EXPECT_EQ(f.body.find("1400000000"), std::string::npos);
    }
}

TEST_F(TimestampServerTest, ATakenPortIsRefusedWithTheReason) {
    TimestampServer first;
    ASSERT_TRUE(first.start());
    TimestampServer second;
    EXPECT_FALSE(second.start("127.0.0.1", first.port()));
    EXPECT_FALSE(second.isRunning());
    EXPECT_NE(second.lastError().find(std::to_string(first.port())), std::string::npos);
    EXPECT_NE(second.lastError().find("in use"), std::string::npos) << second.lastError();
    EXPECT_FALSE(first.start()) << "a running server does not start twice";
    EXPECT_TRUE(fetchWithEngine(first.url()).succeeded);
}

TEST_F(TimestampServerTest, StopJoinsAndGivesThePortBack) {
    TimestampServer server;
    ASSERT_TRUE(server.start());
    int port = server.port();
    expectCurrentTime(fetchWithEngine(server.url()));
    server.stop();
    EXPECT_FALSE(server.isRunning());
    server.stop();  // twice is harmless
    EXPECT_FALSE(fetchWithEngine(server.url()).succeeded);

    ASSERT_TRUE(server.start("127.0.0.1", port)) << server.lastError();
    expectCurrentTime(fetchWithEngine(server.url()));
}

TEST_F(TimestampServerTest, TheStandaloneServerAnswersAndStopsOnTerm) {
    ChildProcess child({executable(), "--port", "0"});
    ASSERT_TRUE(child.started());
    std::string line = child.readOutputLine(10s);
    const std::string prefix = "plumvale-timeserver: answering ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    expectCurrentTime(fetchWithEngine(line.substr(prefix.size())));
    child.signal(SIGTERM);
    EXPECT_EQ(child.waitForExit(10s), 0);
}

TEST_F(TimestampServerTest, TheStandaloneServerRefusesATakenPortAndBadArguments) {
    TimestampServer holder;
    ASSERT_TRUE(holder.start());
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {{"--port", std::to_string(holder.port())}, 69, "cannot listen on 127.0.0.1:"},
        {{"--port", std::to_string(holder.port()), "--host", "127.0.0.1"}, 69, "in use"},
        {{"--port", "http"}, 64, "--port takes a number"},
        {{"--port", "70000"}, 64, "--port takes a number"},
        {{"--host"}, 64, "--host needs a value"},
        {{}, 64, "--port is required"},
        {{"--verbose"}, 64, "unknown argument --verbose"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {executable()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.says);
        ChildProcess child(argv);
        EXPECT_EQ(child.waitForExit(10s), c.status);
        EXPECT_NE(child.readAllErrors().find(c.says), std::string::npos);
    }
}

TEST_F(TimestampServerTest, ThePhpScriptAnswersTheSameWay) {
    if (std::system("command -v php >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "php is not on PATH (scripts/deps.sh installs php-cli)";
    }
    int port = freeLoopbackPort();
    std::string docroot = std::string(PLUMVALE_SOURCE_DIR) + "/server/php";
    ChildProcess php({"php", "-S", "127.0.0.1:" + std::to_string(port), "-t", docroot},
                     /*keepOutput=*/false);
    ASSERT_TRUE(php.started());
    // The built-in server takes a moment to listen; give it a bounded while.
    bool up = false;
    for (int attempt = 0; attempt < 500 && !up; ++attempt) {
        up = acceptsConnections(port);
        if (!up)
            poll(nullptr, 0, 20);
    }
    ASSERT_TRUE(up) << "php -S did not listen on port " << port;

    std::string base = "http://127.0.0.1:" + std::to_string(port);
    expectCurrentTime(fetchWithEngine(base + TimestampServer::kPath));
    Fetched missing = fetchWithEngine(base + "/missing.php");
    EXPECT_FALSE(missing.succeeded);
    EXPECT_EQ(missing.code, 404);

    httplib::Client raw("127.0.0.1", port);
    auto answer = raw.Get(TimestampServer::kPath);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->get_header_value("Content-Type").rfind("text/plain", 0), 0u);
    EXPECT_NE(answer->get_header_value("Cache-Control").find("no-store"), std::string::npos);

    php.signal(SIGTERM);
    php.waitForExit(10s);
}

namespace {

using hostile::connectTo;

// Everything the server sends until it closes, or what came before the limit.
std::string readUntilClosed(int fd, std::chrono::milliseconds limit) {
    std::string answer;
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0)
            return answer;
        char buffer[512];
        ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0)
            return answer + (n == 0 ? "<closed>" : "<reset>");
        answer.append(buffer, static_cast<size_t>(n));
    }
}

struct Timed {
    std::string answer;
    std::chrono::milliseconds took;
};

// One well-behaved request on a connection of its own, timed from connect to close.
Timed goodRequest(int port) {
    auto began = std::chrono::steady_clock::now();
    int fd = connectTo(port);
    std::string request = std::string("GET ") + TimestampServer::kPath +
                          " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    std::string answer = "<no connection>";
    if (fd >= 0 && send(fd, request.data(), request.size(), MSG_NOSIGNAL) > 0)
        answer = readUntilClosed(fd, 10s);
    if (fd >= 0)
        close(fd);
    return {answer, std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - began)};
}

// Connections that never send a byte, and ones that send their request a byte at a time.
struct HostileCrowd : hostile::Crowd {
    HostileCrowd(int port, int idle, int slow, std::chrono::milliseconds byteInterval)
        : hostile::Crowd(port, idle, slow, byteInterval, Mode::ONCE) {}
};

bool answeredTheTime(const std::string& answer) {
    return answer.rfind("HTTP/1.1 200", 0) == 0 &&
           answer.find("\r\n\r\n1400000000") != std::string::npos;
}

}  // namespace

TEST_F(TimestampServerTest, SlowAndIdleClientsDoNotHoldUpAGoodRequest) {
    TimestampServer server([] { return int64_t{1400000000}; });
    ASSERT_TRUE(server.start());
    // A thousand silent connections and forty that trickle a header byte every 50 ms: together
    // far more than any pool of threads one per connection.
    HostileCrowd crowd(server.port(), 1000, 40, 50ms);
    ASSERT_EQ(crowd.idleConnected(), 1000u);

    std::chrono::milliseconds slowest{0};
    for (int i = 0; i < 20; ++i) {
        Timed t = goodRequest(server.port());
        EXPECT_TRUE(answeredTheTime(t.answer)) << t.answer;
        slowest = std::max(slowest, t.took);
    }
    RecordProperty("slowest_good_request_ms", static_cast<int>(slowest.count()));
    // Well inside the crowd's own life (the silent ones wait for the two-second deadline), so no
    // good request waited for a hostile client to let go; bench_timeserver_hostile times it.
    EXPECT_LT(slowest, 1000ms);
}

TEST_F(TimestampServerTest, ARequestNotCompleteByItsDeadlineIsClosed) {
    TimestampServer::Limits limits;
    limits.requestDeadline = 300ms;
    TimestampServer server([] { return int64_t{1400000000}; }, limits);
    ASSERT_TRUE(server.start());

    struct Case {
        const char* what;
        std::string sent;
        bool trickles;  // keeps sending a byte now and then
    };
    const Case cases[] = {
        {"silent", "", false},
        {"blanks only", "", true},
        {"half a request line", "GET /plumvale_time", true},
        {"headers never ended", "GET /plumvale_timestamp.php HTTP/1.1\r\nHost: x\r\n", true},
        {"a body that never comes",
         "POST /plumvale_timestamp.php HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto began = std::chrono::steady_clock::now();
        int fd = connectTo(server.port());
        ASSERT_GE(fd, 0);
        send(fd, c.sent.data(), c.sent.size(), MSG_NOSIGNAL);
        // Resending a byte now and then does not renew the deadline: it bounds the whole request.
        std::string answer;
        for (int i = 0; i < 40 && answer.empty(); ++i) {
            if (c.trickles)
                send(fd, " ", 1, MSG_NOSIGNAL);
            answer = readUntilClosed(fd, 50ms);
        }
        answer += readUntilClosed(fd, 2s);
        auto took = std::chrono::steady_clock::now() - began;
        close(fd);
        EXPECT_NE(answer.find("<closed>"), std::string::npos) << answer;
        EXPECT_EQ(answer.find("1400000000"), std::string::npos) << answer;
        EXPECT_GE(took, 250ms);
        EXPECT_LT(took, 1500ms);
    }
    EXPECT_GE(server.timedOutRequests(), 2u);
    EXPECT_TRUE(answeredTheTime(goodRequest(server.port()).answer));
}

TEST_F(TimestampServerTest, AtTheCapTheLongestSilentConnectionMakesRoom) {
    TimestampServer::Limits limits;
    limits.maxConnections = 8;
    TimestampServer server([] { return int64_t{1400000000}; }, limits);
    ASSERT_TRUE(server.start());
    int oldest = connectTo(server.port());
    ASSERT_GE(oldest, 0);
    HostileCrowd crowd(server.port(), 7, 0, 0ms);
    for (int i = 0; i < 200 && server.openConnections() < 8; ++i)
        std::this_thread::sleep_for(5ms);
    ASSERT_EQ(server.openConnections(), 8u);

    Timed good = goodRequest(server.port());
    EXPECT_TRUE(answeredTheTime(good.answer)) << good.answer;
    EXPECT_EQ(server.evictedConnections(), 1u);
    std::string dropped = readUntilClosed(oldest, 2s);
    close(oldest);
    EXPECT_EQ(dropped.rfind("HTTP/1.1 408", 0), 0u) << dropped;
    EXPECT_NE(dropped.find("<closed>"), std::string::npos) << dropped;
}

TEST_F(TimestampServerTest, ConnectionsBeyondTheCapAreClosedAtOnce) {
    TimestampServer::Limits limits;
    limits.maxConnections = 4;
    limits.workers = 4;
    // A clock that holds every answer until released: four requests being answered take every
    // place. (A client's missing body no longer can: the whole request is gathered first.)
    std::atomic<bool> release{false};
    TimestampServer server(
        [&release] {
            while (!release)
                std::this_thread::sleep_for(1ms);
            return int64_t{1400000000};
        },
        limits);
    ASSERT_TRUE(server.start());
    const std::string held = "GET /plumvale_timestamp.php HTTP/1.1\r\nHost: x\r\n\r\n";
    std::vector<int> holders;
    for (int i = 0; i < 4; ++i) {
        int fd = connectTo(server.port());
        ASSERT_GE(fd, 0);
        send(fd, held.data(), held.size(), MSG_NOSIGNAL);
        holders.push_back(fd);
    }
    for (int i = 0; i < 200 && server.openConnections() < 4; ++i)
        std::this_thread::sleep_for(5ms);
    ASSERT_EQ(server.openConnections(), 4u);

    Timed refused = goodRequest(server.port());
    EXPECT_EQ(refused.answer.rfind("HTTP/1.1 503", 0), 0u) << refused.answer;
    EXPECT_LT(refused.took, 1000ms);
    EXPECT_GE(server.refusedConnections(), 1u);

    release = true;
    for (int fd : holders)
        close(fd);
    // The holders have gone: room again.
    std::string answer;
    for (int i = 0; i < 100 && !answeredTheTime(answer); ++i) {
        answer = goodRequest(server.port()).answer;
        if (!answeredTheTime(answer))
            std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(answeredTheTime(answer)) << answer;
}

TEST_F(TimestampServerTest, ClientsWhoseRequestNeverEndsDoNotHoldTheWorkers) {
    // Few workers, so that a handful of such clients would hold them all if a worker waited
    // for a body; the accepting thread gathers the whole request instead.
    TimestampServer::Limits limits;
    limits.workers = 2;
    TimestampServer server([] { return int64_t{1400000000}; }, limits);
    ASSERT_TRUE(server.start());
    const std::string heads[] = {
        "POST /plumvale_timestamp.php HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\nab",
        "POST /plumvale_timestamp.php HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /plumvale_timestamp.php HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n",
        // Ends in a bare blank line, which cpp-httplib does not take as the end of the head.
        "GET /plumvale_timestamp.php HTTP/1.1\nHost: x\n\n",
        // A length cpp-httplib never sees, so it would read the body to the end of the
        // connection: on a line ending in a bare LF (no header to it), or after the first empty
        // CRLF line, where its head ends.
        "POST /plumvale_timestamp.php HTTP/1.1\r\nContent-Length: 0\n\r\n\r\n",
        "POST /plumvale_timestamp.php HTTP/1.1\r\nX: y\n\r\nContent-Length: 0\r\n\r\n",
    };
    std::vector<int> hostile;
    for (int round = 0; round < 4; ++round) {
        for (const std::string& head : heads) {
            int fd = connectTo(server.port());
            ASSERT_GE(fd, 0);
            send(fd, head.data(), head.size(), MSG_NOSIGNAL);
            hostile.push_back(fd);
        }
    }
    Timed good = goodRequest(server.port());
    EXPECT_TRUE(answeredTheTime(good.answer)) << good.answer;
    EXPECT_LT(good.took, 1000ms);
    for (int fd : hostile)
        close(fd);

    // What cannot be gathered is refused at once; a body that does come is answered.
    const std::pair<std::string, std::string> refused[] = {
        {"POST /plumvale_timestamp.php HTTP/1.1\r\n\r\n", "HTTP/1.1 411"},
        {"GET /plumvale_timestamp.php HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n",
         "HTTP/1.1 411"},
        {"GET /plumvale_timestamp.php HTTP/1.1\r\nContent-Length: 1x\r\n\r\n", "HTTP/1.1 400"},
        {"GET /plumvale_timestamp.php HTTP/1.1\r\nContent-Length: 99999\r\n\r\n", "HTTP/1.1 413"},
        {"GET /plumvale_timestamp.php HTTP/1.1\r\nContent-Length: 2\r\n\r\nok", "HTTP/1.1 200"},
        {"POST /plumvale_timestamp.php HTTP/1.1\r\nContent-Length: 0\n\r\n\r\n", "HTTP/1.1 411"},
        {"POST /plumvale_timestamp.php HTTP/1.1\r\nX: y\n\r\nContent-Length: 0\r\n\r\n",
         "HTTP/1.1 411"},
        // A line ending in a bare LF is skipped, as cpp-httplib skips it.
        {"GET /plumvale_timestamp.php HTTP/1.1\r\nX: y\n\r\n", "HTTP/1.1 200"},
    };
    for (const auto& [request, status] : refused) {
        int fd = connectTo(server.port());
        ASSERT_GE(fd, 0);
        send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        std::string answer = readUntilClosed(fd, 5s);
        close(fd);
        EXPECT_EQ(answer.rfind(status, 0), 0u) << request << " -> " << answer.substr(0, 40);
    }
    // No request was handed to a worker short of what cpp-httplib reads.
    EXPECT_EQ(server.readsPastGathered(), 0u);
}

TEST_F(TimestampServerTest, AnOversizedHeadIsRefused) {
    TimestampServer server([] { return int64_t{1400000000}; });
    ASSERT_TRUE(server.start());
    int fd = connectTo(server.port());
    ASSERT_GE(fd, 0);
    std::string request =
        "GET /plumvale_timestamp.php HTTP/1.1\r\nX-Big: " + std::string(20000, 'a') + "\r\n\r\n";
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer = readUntilClosed(fd, 5s);
    close(fd);
    EXPECT_EQ(answer.rfind("HTTP/1.1 431", 0), 0u) << answer.substr(0, 80);
}

TEST_F(TimestampServerTest, StopEndsWithinASecondWhateverTheClientsDo) {
    TimestampServer server([] { return int64_t{1400000000}; });
    ASSERT_TRUE(server.start());
    HostileCrowd crowd(server.port(), 500, 20, 50ms);
    std::atomic<bool> hammering{true};
    std::thread hammer([&] {
        while (hammering)
            goodRequest(server.port());
    });
    std::this_thread::sleep_for(200ms);
    auto began = std::chrono::steady_clock::now();
    server.stop();
    auto took = std::chrono::steady_clock::now() - began;
    hammering = false;
    hammer.join();
    RecordProperty(
        "stop_ms",
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    EXPECT_LT(took, 1000ms);
    EXPECT_FALSE(server.isRunning());
}

TEST_F(TimestampServerTest, TheStandaloneServerStopsOnTermUnderLoad) {
    ChildProcess child({executable(), "--port", "0"});
    ASSERT_TRUE(child.started());
    std::string line = child.readOutputLine(10s);
    const std::string prefix = "plumvale-timeserver: answering http://127.0.0.1:";
    // The clock is the system's here: any answer with a time will do.
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    int port = std::atoi(line.c_str() + prefix.size());

    HostileCrowd crowd(port, 1000, 20, 50ms);
    std::atomic<bool> hammering{true};
    std::atomic<int> answered{0};
    std::thread hammer([&] {
        while (hammering) {
            if (goodRequest(port).answer.rfind("HTTP/1.1 200", 0) == 0)
                ++answered;
        }
    });
    std::this_thread::sleep_for(300ms);
    auto began = std::chrono::steady_clock::now();
    child.signal(SIGTERM);
    int status = child.waitForExit(10s);
    auto took = std::chrono::steady_clock::now() - began;
    hammering = false;
    hammer.join();
    EXPECT_EQ(status, 0);
    EXPECT_GT(answered.load(), 0);
    RecordProperty(
        "term_to_exit_ms",
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    EXPECT_LT(took, 1000ms);
}

TEST_F(TimestampServerTest, ARequestThatArrivesInPartsIsAnsweredWhole) {
    TimestampServer server([] { return int64_t{1400000000}; });
    ASSERT_TRUE(server.start());
    const std::string request =
        std::string("GET ") + TimestampServer::kPath +
        " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + std::string(40, 'p') +
        "\r\nConnection: close\r\n\r\n";
    int fd = connectTo(server.port());
    ASSERT_GE(fd, 0);
    for (size_t at = 0; at < request.size(); at += 9) {
        send(fd, request.data() + at, std::min<size_t>(9, request.size() - at), MSG_NOSIGNAL);
        std::this_thread::sleep_for(10ms);
    }
    std::string answer = readUntilClosed(fd, 5s);
    close(fd);
    EXPECT_TRUE(answeredTheTime(answer)) << answer;
}

TEST_F(TimestampServerTest, AHeadOverTheLimitIsRefusedHoweverItArrives) {
    TimestampServer server([] { return int64_t{1400000000}; });
    ASSERT_TRUE(server.start());
    // A head of 9,000 bytes, whole in one send; the same in small parts; one far larger.
    struct Case {
        const char* what;
        size_t padding;
        size_t part;  // bytes a send, 0: all at once
    };
    const Case cases[] = {
        {"9,000 bytes at once", 9000, 0},
        {"9,000 bytes in parts", 9000, 700},
        {"20,000 bytes at once", 20000, 0},
        {"just over the limit", 8192 - 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string head =
            "GET /plumvale_timestamp.php HTTP/1.1\r\nX-Big: " + std::string(c.padding, 'a');
        std::string request = head.substr(0, std::min(head.size(), c.padding + 40));
        request += "\r\n\r\n";
        ASSERT_GT(request.size(), 8192u);
        int fd = connectTo(server.port());
        ASSERT_GE(fd, 0);
        const size_t part = c.part ? c.part : request.size();
        for (size_t at = 0; at < request.size(); at += part) {
            send(fd, request.data() + at, std::min(part, request.size() - at), MSG_NOSIGNAL);
            if (c.part)
                std::this_thread::sleep_for(2ms);
        }
        std::string answer = readUntilClosed(fd, 5s);
        close(fd);
        EXPECT_EQ(answer.rfind("HTTP/1.1 431", 0), 0u) << answer.substr(0, 80);
    }
    // A head just within the limit is answered.
    const std::string fits = std::string("GET ") + TimestampServer::kPath +
                             " HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(7000, 'a') +
                             "\r\n\r\n";
    int fd = connectTo(server.port());
    send(fd, fits.data(), fits.size(), MSG_NOSIGNAL);
    std::string answer = readUntilClosed(fd, 5s);
    close(fd);
    EXPECT_TRUE(answeredTheTime(answer)) << answer.substr(0, 80);
}

TEST_F(TimestampServerTest, StoppingUnderLoadNeverCutsAnAnswerShort) {
    // Each stop under a steady stream of requests: a client gets the whole answer, or the
    // connection closes before the status line, never a status line without its body.
    int cut = 0, whole = 0;
    for (int round = 0; round < 5; ++round) {
        TimestampServer server([] { return int64_t{1400000000}; });
        ASSERT_TRUE(server.start());
        const int port = server.port();
        std::atomic<bool> hammering{true};
        std::atomic<int> roundCut{0}, roundWhole{0};
        std::vector<std::thread> hammers;
        for (int t = 0; t < 8; ++t) {
            hammers.emplace_back([&] {
                while (hammering) {
                    const Timed request = goodRequest(port);
                    const std::string& answer = request.answer;
                    if (answer.rfind("HTTP/1.1", 0) != 0)
                        continue;  // refused or closed before the status line
                    if (answeredTheTime(answer))
                        ++roundWhole;
                    else
                        ++roundCut;
                }
            });
        }
        std::this_thread::sleep_for(100ms);
        auto began = std::chrono::steady_clock::now();
        server.stop();
        auto took = std::chrono::steady_clock::now() - began;
        hammering = false;
        for (std::thread& t : hammers)
            t.join();
        EXPECT_LT(took, 1000ms);
        cut += roundCut;
        whole += roundWhole;
    }
    EXPECT_EQ(cut, 0);
    EXPECT_GT(whole, 0);
}

TEST_F(TimestampServerTest, WithTheDefaultLimitsASilentConnectionIsAnswered408InAboutTwoSeconds) {
    TimestampServer server([] { return int64_t{1400000000}; });
    ASSERT_TRUE(server.start());
    auto began = std::chrono::steady_clock::now();
    int fd = connectTo(server.port());
    ASSERT_GE(fd, 0);
    std::string answer = readUntilClosed(fd, 5s);
    auto took = std::chrono::steady_clock::now() - began;
    close(fd);
    EXPECT_EQ(answer.rfind("HTTP/1.1 408", 0), 0u) << answer;
    EXPECT_NE(answer.find("<closed>"), std::string::npos) << answer;
    EXPECT_GE(took, 1900ms);
    EXPECT_LT(took, 2200ms + 300ms);  // the deadline, and a loaded machine's scheduling
}

TEST_F(TimestampServerTest, AtTheCapTheOldestOfManyWaitingConnectionsGoesFirst) {
    TimestampServer::Limits limits;
    limits.maxConnections = 4;
    TimestampServer server([] { return int64_t{1400000000}; }, limits);
    ASSERT_TRUE(server.start());
    // Silent connections, each clearly later than the one before: four fill the places, two
    // more come in while all four still wait.
    std::vector<int> silent;
    for (int i = 0; i < 6; ++i) {
        silent.push_back(connectTo(server.port()));
        ASSERT_GE(silent.back(), 0);
        for (int w = 0; w < 200 && server.openConnections() < std::min<size_t>(silent.size(), 4);
             ++w)
            std::this_thread::sleep_for(2ms);
        std::this_thread::sleep_for(5ms);
    }
    for (int w = 0; w < 200 && server.evictedConnections() < 2; ++w)
        std::this_thread::sleep_for(2ms);
    EXPECT_EQ(server.evictedConnections(), 2u);
    // The two that had waited longest made room; the four later ones still wait.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(readUntilClosed(silent[i], 500ms).rfind("HTTP/1.1 408", 0), 0u) << i;
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(readUntilClosed(silent[i], 50ms), "") << i;
    for (int fd : silent)
        close(fd);
}

namespace {

std::atomic<int> signalsTaken{0};
void takeSignal(int) {
    ++signalsTaken;
}

}  // namespace

// A timer's signal (a fuzzer's watchdog, a profiler's) cuts short whatever blocking call it lands
// in, on the client's side or the server's: neither may take that for an answer that never came.
TEST_F(TimestampServerTest, SignalsLandingInEitherSidesWaitsCostNoAnswer) {
    struct Case {
        const char* interrupted;
        bool serverThreads;
    };
    for (const Case& c : {Case{"the client", false}, Case{"the server's threads", true}}) {
        SCOPED_TRACE(c.interrupted);
        struct sigaction taking {};
        struct sigaction before {};
        taking.sa_handler = takeSignal;  // without SA_RESTART, as libFuzzer's alarm
        sigemptyset(&taking.sa_mask);
        ASSERT_EQ(sigaction(SIGUSR1, &taking, &before), 0);
        signalsTaken = 0;
        {
            // The answer takes a while, so that the client sits in its wait for it.
            TimestampServer server([] {
                std::this_thread::sleep_for(300ms);
                return int64_t{1400000000};
            });
            EXPECT_TRUE(server.start());
            // Blocked here, and so in the signaller started below, a signal sent to the whole
            // process lands on one of the server's threads.
            sigset_t usr1;
            sigset_t mask;
            sigemptyset(&usr1);
            sigaddset(&usr1, SIGUSR1);
            pthread_sigmask(c.serverThreads ? SIG_BLOCK : SIG_UNBLOCK, &usr1, &mask);
            const pthread_t client = pthread_self();
            std::atomic<bool> asking{true};
            std::thread signaller([&] {
                while (asking) {
                    if (c.serverThreads)
                        kill(getpid(), SIGUSR1);
                    else
                        pthread_kill(client, SIGUSR1);
                    std::this_thread::sleep_for(2ms);
                }
            });
            // More than once: a thread that gave up on an interrupted wait shows only afterwards.
            for (int i = 0; i < 3; ++i) {
                const loopback::Exchange exchange = loopback::askTheTime(server.port(), 5s);
                EXPECT_EQ(exchange.failure, "") << i;
                EXPECT_TRUE(exchange.answeredTheTimeWithin(5s))
                    << i << ", " << exchange.closedMs << " ms: " << exchange.answer;
            }
            asking = false;
            signaller.join();
            EXPECT_GT(signalsTaken.load(), 0);
            server.stop();
            pthread_sigmask(SIG_SETMASK, &mask, nullptr);  // any signal still pending lands now
        }
        sigaction(SIGUSR1, &before, nullptr);
    }
}
