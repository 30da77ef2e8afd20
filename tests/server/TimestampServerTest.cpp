#include "server/TimestampServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "ChildProcess.h"
#include "engine/net/HttpClient.h"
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
    return std::string(PLUMVALE_BINARY_DIR) + "/server/plumvale-timeserver";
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
