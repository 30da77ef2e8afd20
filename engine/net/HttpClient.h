#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

class HttpWorker;

// The engine's HTTP client. Transfers run on one network worker thread; each finished transfer is
// queued and its callback runs on the render thread when the director next calls
// dispatchCompletions() at the start of a frame (frames of a paused director do not). Only http
// and https URLs are fetched; https verifies the peer.
class HttpClient {
public:
    static HttpClient* getInstance();
    // Aborts transfers in flight, joins the worker and drops undelivered answers, releasing their
    // requests and targets without running the callbacks. Also runs at process exit.
    static void destroyInstance();
    // Runs the callback of every transfer finished so far, on the calling thread. Answers that
    // finish meanwhile wait for the next call. Does nothing when no client exists.
    static void dispatchCompletions();

    // Told of every answer just before its callback runs, on the render thread (a host recording
    // the session); empty to stop.
    using AnswerObserver = std::function<void(const HttpRequest&, const HttpResponse&)>;
    static void setAnswerObserver(AnswerObserver observer);

    // Starts the transfer; the client holds the request until its callback has run.
    void send(HttpRequest* request);

    // Apply to requests sent afterwards. Defaults: 5 s to connect, 10 s for the whole transfer.
    void setTimeoutForConnect(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }
    void setTimeoutForTransfer(std::chrono::milliseconds timeout) { totalTimeout_ = timeout; }
    std::chrono::milliseconds getTimeoutForConnect() const { return connectTimeout_; }
    std::chrono::milliseconds getTimeoutForTransfer() const { return totalTimeout_; }
    // A longer answer fails rather than filling memory. Default 1 MiB.
    void setMaxBodyBytes(size_t bytes) { maxBodyBytes_ = bytes; }

    // Requests sent whose callbacks have not run yet.
    size_t pendingCount() const { return awaiting_.size(); }
    // Blocks until every transfer sent so far has finished (its answer is queued for the next
    // dispatch) or the limit passes; true when none is left running. Lets tests and the simulator
    // keep frames from running ahead of a loopback answer.
    bool waitForTransfers(std::chrono::milliseconds limit);
    // Transfers sent that are still running on the worker (finished ones waiting for delivery
    // are not counted). The simulator compares it with the answers its server holds back.
    size_t transfersRunning() const;

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();
    void deliverFinished();

    std::chrono::milliseconds connectTimeout_{5000};
    std::chrono::milliseconds totalTimeout_{10000};
    size_t maxBodyBytes_ = 1 << 20;
    uint64_t nextId_ = 1;
    // Render thread only: the requests (and so their targets) until their callbacks have run.
    std::unordered_map<uint64_t, RefPtr<HttpRequest>> awaiting_;
    std::unique_ptr<HttpWorker> worker_;
};

}  // namespace engine
