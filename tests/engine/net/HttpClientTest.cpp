/*
 * Runs the HTTP client against servers on the loopback interface. A request passes through three
 * stages: send starts the transfer on a worker thread, waitForTransfers blocks until the transfers
 * are done or its time is up, and dispatchCompletions runs the callbacks on the calling thread.
 * The tests keep these stages apart to check when callbacks run, who keeps requests and targets
 * alive between them, and what a shutdown does at each point.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServers.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "tests/support/HttpFetch.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.routes().Get("/plumvale_timestamp.php",
                             [](const httplib::Request&, httplib::Response& r) {
                                 r.set_content("1400000000", "text/plain");
                             });
        server_.routes().Get("/moved", [](const httplib::Request&, httplib::Response& r) {
            r.set_redirect("/plumvale_timestamp.php");
        });
        // Redirects from http to a local file, to check that following a redirect cannot leave the
        // web.
        server_.routes().Get("/to-file", [](const httplib::Request&, httplib::Response& r) {
            r.set_redirect("file:///etc/hostname");
        });
        server_.routes().Get("/large", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        // Lets a test choose the exact body size, as in n=1000. The parameter is required, since
        // stoul throws on text that is not a number.
        server_.routes().Get("/bytes", [](const httplib::Request& q, httplib::Response& r) {
            r.set_content(std::string(std::stoul(q.get_param_value("n")), 'x'), "text/plain");
        });
        // All routes are registered before the start, so the table does not change while requests
        // are being served.
        server_.start();
    }
    void TearDown() override {
        // The client goes first, while the server member still exists. Draining afterwards frees
        // the requests that the test left in the pool.
        HttpClient::destroyInstance();
        AutoreleasePool::getInstance().drain();
    }

    LoopbackServer server_;
};

// Mirrors its own lifetime in a bool that must outlive it: true from construction, false once
// destroyed.
struct Probe : Ref {
    explicit Probe(bool* alive) : alive_(alive) { *alive_ = true; }
    ~Probe() override { *alive_ = false; }
    bool* alive_;
};

}  // namespace

TEST_F(HttpClientTest, AnswersAreReportedAsTheServerGaveThem) {
    struct Case {
        std::string path;
        bool succeeded;
        long code;
        std::string body;
    };
    const Case cases[] = {
        {"/plumvale_timestamp.php", true, 200, "1400000000"},
        {"/moved", true, 200, "1400000000"},  // redirects within http are followed
        {"/missing", false, 404, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Fetched f = fetchWithEngine(server_.url(c.path));
        ASSERT_TRUE(f.called);
        EXPECT_EQ(f.succeeded, c.succeeded);
        EXPECT_EQ(f.code, c.code);
        EXPECT_EQ(f.body, c.body);
        // The error text is empty exactly when the transfer succeeded. A 404 therefore counts as a
        // failure with a reason, although the server answered and the code is kept.
        EXPECT_EQ(f.error.empty(), c.succeeded) << f.error;
    }
}

TEST_F(HttpClientTest, TransfersThatNeverCompleteFailWithAReason) {
    SilentListener silent;
    // Keeps the case of the server that never answers short; it ends by this timeout.
    HttpClient::getInstance()->setTimeoutForTransfer(300ms);
    struct Case {
        const char* what;
        std::string url;
    };
    const Case cases[] = {
        {"connection refused", "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/"},
        {"server never answers", silent.url("/plumvale_timestamp.php")},
        {"not the web", "file:///etc/hostname"},
        {"redirect off the web", server_.url("/to-file")},
        {"no address", "not a url"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fetched f = fetchWithEngine(c.url);
        ASSERT_TRUE(f.called);
        EXPECT_FALSE(f.succeeded);
        EXPECT_FALSE(f.error.empty());
        // For the two file cases this also shows that no local content comes through.
        EXPECT_TRUE(f.body.empty()) << f.body;
    }
}

TEST_F(HttpClientTest, AnAnswerLongerThanTheLimitFails) {
    // The body is 64 * 1024 = 65536 bytes, far over this limit.
    HttpClient::getInstance()->setMaxBodyBytes(1024);
    Fetched f = fetchWithEngine(server_.url("/large"));
    EXPECT_FALSE(f.succeeded);
    EXPECT_TRUE(f.body.empty());
    // The message names the limit, so a log line tells why a large answer was refused.
    EXPECT_NE(f.error.find("1024"), std::string::npos) << f.error;
    // With the limit at 1048576 the same address succeeds, so the size alone caused the failure.
    HttpClient::getInstance()->setMaxBodyBytes(1 << 20);
    EXPECT_TRUE(fetchWithEngine(server_.url("/large")).succeeded);
}

TEST_F(HttpClientTest, ABodyOfExactlyTheCapIsDeliveredAndOneByteMoreFails) {
    HttpClient::getInstance()->setMaxBodyBytes(1000);
    Fetched exact = fetchWithEngine(server_.url("/bytes?n=1000"));
    // The limit is inclusive: 1000 bytes pass, and 1001 fail without delivering a partial body.
    EXPECT_TRUE(exact.succeeded) << exact.error;
    EXPECT_EQ(exact.body, std::string(1000, 'x'));
    Fetched over = fetchWithEngine(server_.url("/bytes?n=1001"));
    EXPECT_FALSE(over.succeeded);
    EXPECT_TRUE(over.body.empty());
    HttpClient::getInstance()->setMaxBodyBytes(1 << 20);
}

TEST_F(HttpClientTest, CallbacksRunOnlyInDispatchOnTheDispatchingThread) {
    HttpClient* client = HttpClient::getInstance();
    std::vector<std::string> tags;
    std::vector<std::thread::id> threads;
    HttpRequest* asked = nullptr;
    for (const char* tag : {"first", "second"}) {
        auto* request = HttpRequest::create();
        request->setUrl(server_.url("/plumvale_timestamp.php"));
        request->setTag(tag);
        // A null target is allowed when there is no object to keep alive for the callback.
        request->setResponseCallback(nullptr, [&](HttpClient* c, HttpResponse* r) {
            EXPECT_EQ(c, client);
            tags.push_back(r->getHttpRequest()->getTag());
            threads.push_back(std::this_thread::get_id());
            if (r->getHttpRequest()->getTag() == "first")
                asked = r->getHttpRequest();
        });
        client->send(request);
    }
    // Both transfers are done, but nothing is said until the render thread asks.
    ASSERT_TRUE(client->waitForTransfers(10s));
    // Removes the pool's references to the requests. They have to survive until dispatch through
    // references held by the client.
    AutoreleasePool::getInstance().drain();
    EXPECT_TRUE(tags.empty());
    // Transfers that finished but were not dispatched still count as pending.
    EXPECT_EQ(client->pendingCount(), 2u);

    HttpClient::dispatchCompletions();
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_NE(asked, nullptr);
    for (std::thread::id id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(client->pendingCount(), 0u);
    HttpClient::dispatchCompletions();
    EXPECT_EQ(tags.size(), 2u);  // each callback runs once
}

TEST_F(HttpClientTest, AnAnswerFinishedDuringADispatchWaitsForTheNextOne) {
    HttpClient* client = HttpClient::getInstance();
    std::vector<std::string> order;
    // Created now but sent from the callback of the first request. Its creation reference sits in
    // the pool, so it stays valid as long as nothing drains the pool before that.
    auto* second = HttpRequest::create();
    second->setUrl(server_.url("/plumvale_timestamp.php"));
    second->setResponseCallback(nullptr,
                                [&](HttpClient*, HttpResponse*) { order.push_back("second"); });
    auto* first = HttpRequest::create();
    first->setUrl(server_.url("/plumvale_timestamp.php"));
    first->setResponseCallback(nullptr, [&](HttpClient* c, HttpResponse*) {
        order.push_back("first");
        c->send(second);  // a retry sent from a callback, finished before this frame ends
        // Waiting inside the callback guarantees that the second answer is complete while the
        // first dispatch is still running, so the result does not depend on timing.
        EXPECT_TRUE(c->waitForTransfers(10s));
    });
    client->send(first);
    ASSERT_TRUE(client->waitForTransfers(10s));

    HttpClient::dispatchCompletions();
    // A dispatch delivers what had finished when it began, so a callback that keeps sending
    // retries cannot hold up the frame.
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    HttpClient::dispatchCompletions();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(HttpClientTest, TheTargetLivesUntilItsCallbackHasRun) {
    bool alive = false;
    auto* target = new Probe(&alive);
    bool targetAliveInCallback = false;
    auto* request = HttpRequest::create();
    request->setUrl(server_.url("/plumvale_timestamp.php"));
    request->setResponseCallback(
        target, [&](HttpClient*, HttpResponse*) { targetAliveInCallback = alive; });
    HttpClient::getInstance()->send(request);
    // Gives up the creation reference; from here the target lives through the request alone.
    target->release();  // the scene that asked goes away meanwhile
    // Drops the pool's reference to the request, which leaves a chain from the client to the
    // request to the target.
    AutoreleasePool::getInstance().drain();
    EXPECT_TRUE(alive);

    ASSERT_TRUE(HttpClient::getInstance()->waitForTransfers(10s));
    HttpClient::dispatchCompletions();
    EXPECT_TRUE(targetAliveInCallback);
    // The whole chain is released by the dispatch itself, with no further drain of the pool.
    EXPECT_FALSE(alive);
}

TEST_F(HttpClientTest, ShutdownWithARequestInFlightJoinsAndReleasesEverything) {
    SilentListener silent;
    bool alive = false;
    auto* target = new Probe(&alive);
    bool called = false;
    auto* request = HttpRequest::create();
    request->setUrl(silent.url("/plumvale_timestamp.php"));
    request->setResponseCallback(target, [&](HttpClient*, HttpResponse*) { called = true; });
    HttpClient::getInstance()->send(request);
    target->release();
    AutoreleasePool::getInstance().drain();
    // The wait runs out and returns false, which proves that the shutdown below meets an
    // unfinished transfer.
    EXPECT_FALSE(HttpClient::getInstance()->waitForTransfers(50ms));  // still in flight

    HttpClient::destroyInstance();  // returns only once the worker has been joined
    // The target dies with the undelivered request, so destroying the client also drops the
    // references of transfers it cuts short.
    EXPECT_FALSE(alive);
    HttpClient::dispatchCompletions();  // no client: nothing to do, nothing created
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, ACallbackMayShutTheClientDown) {
    int calls = 0;
    for (int i = 0; i < 3; ++i) {
        auto* request = HttpRequest::create();
        request->setUrl(server_.url("/plumvale_timestamp.php"));
        request->setResponseCallback(nullptr, [&](HttpClient*, HttpResponse*) {
            ++calls;
            // Destroys the client while its own dispatch is running, so the loop must not use the
            // client after this callback returns.
            HttpClient::destroyInstance();
        });
        HttpClient::getInstance()->send(request);
    }
    ASSERT_TRUE(HttpClient::getInstance()->waitForTransfers(10s));
    HttpClient::dispatchCompletions();
    // Three answers were ready. The first callback ended the client, so the other two are dropped.
    EXPECT_EQ(calls, 1);
}

// A plain test, without the fixture's loopback server: its threads must not exist when the
// process forks, or the child can inherit a lock (the allocator's under ASan) that no thread of
// its own will ever release.
TEST(HttpClientExit, AProcessThatExitsWithATransferInFlightEndsCleanly) {
    SilentListener silent;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Created and sent after the fork, so the client's worker thread belongs to the child.
        auto* request = HttpRequest::create();
        request->setUrl(silent.url("/plumvale_timestamp.php"));
        HttpClient::getInstance()->send(request);
        // std::exit runs static destructors and exit handlers, which is the path under test; _exit
        // would skip them.
        std::exit(0);  // no destroyInstance: the client is joined on the way out
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code is meaningful only after a normal exit. A crash during shutdown shows up here
    // as a signal instead.
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
