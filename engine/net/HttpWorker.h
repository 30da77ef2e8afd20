#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// What the worker needs to run one transfer: plain data only, nothing reference-counted, so the
// worker thread never touches an engine object.
struct TransferOrder {
    uint64_t id = 0;
    std::string url;
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;
    size_t maxBodyBytes = 0;
};

struct TransferResult {
    uint64_t id = 0;
    bool succeeded = false;  // completed with status 200
    long responseCode = 0;
    std::vector<char> body;
    std::string errorText;
};

// The network worker: one thread running every transfer on a libcurl multi handle. It sleeps in
// curl_multi_poll until a transfer needs it or curl_multi_wakeup says there is news. Orders go in
// and results come out through one mutex-guarded mailbox, the only shared state.
class HttpWorker {
public:
    HttpWorker();
    // Aborts what is still in transfer and joins the thread; undelivered results are dropped.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void submit(TransferOrder order);
    // Every result finished since the last call, in the order they finished.
    std::vector<TransferResult> takeFinished();
    // Blocks until no submitted transfer is still running, or the limit passes.
    bool waitUntilIdle(std::chrono::milliseconds limit);
    // Submitted transfers that have not finished yet.
    size_t unfinishedCount();

private:
    struct Transfer;
    void run();
    void start(TransferOrder order);
    void collectFinished();
    void finish(TransferResult result);

    void* multi_ = nullptr;           // CURLM*, kept out of the header
    std::vector<Transfer*> running_;  // worker thread only

    std::mutex mutex_;
    std::condition_variable idle_;
    std::vector<TransferOrder> orders_;
    std::vector<TransferResult> finished_;
    size_t unfinished_ = 0;
    bool stopping_ = false;

    std::thread thread_;
};

}  // namespace engine
