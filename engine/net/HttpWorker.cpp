/*
 * Runs HTTP GETs on one background thread through libcurl's multi interface. A submitted order
 * waits in the mailbox until run() picks it up, start() turns it into a Transfer with its own easy
 * handle, libcurl feeds the body to Transfer::write, and collectFinished() makes the result that
 * takeFinished() hands out. The mutex guards the mailbox, the unfinished count and the stop flag;
 * the transfers themselves are touched by the worker thread alone.
 */
#include "engine/net/HttpWorker.h"

#include <curl/curl.h>
#include <pthread.h>

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

// How long the worker sleeps with nothing to do; libcurl wakes it sooner for its own timers and
// curl_multi_wakeup for new orders and shutdown.
constexpr int kIdleWaitMs = 60000;
// A long, because curl_easy_setopt is variadic and reads this option as one.
constexpr long kMaxRedirects = 5;

CURLM* asMulti(void* multi) {
    return static_cast<CURLM*>(multi);
}

}  // namespace

// One transfer in flight. libcurl keeps pointers to it and to its error buffer, so it stays at one
// heap address, and its easy handle is cleaned up before it is deleted.
struct HttpWorker::Transfer {
    TransferOrder order;
    CURL* easy = nullptr;
    std::vector<char> body;
    bool bodyTooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        size_t bytes = size * count;
        // With a limit of 10 and 8 bytes held, 2 more fit but 3 would make 11: the error return
        // aborts the transfer, and the flag tells collectFinished() why.
        if (transfer->body.size() + bytes > transfer->order.maxBodyBytes) {
            transfer->bodyTooLarge = true;
            return CURL_WRITEFUNC_ERROR;
        }
        transfer->body.insert(transfer->body.end(), data, data + bytes);
        return bytes;
    }
};

HttpWorker::HttpWorker() {
    // Once per process and before any thread of ours uses libcurl; never cleaned up, as other
    // users of libcurl in the process may still need it.
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { run(); });
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(asMulti(multi_));
    // run() removes its easy handles before it returns, so the multi handle is cleaned up only
    // after the join.
    thread_.join();
    curl_multi_cleanup(asMulti(multi_));
}

void HttpWorker::submit(TransferOrder order) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        orders_.push_back(std::move(order));
        // Counted under the same lock as the push, so waitUntilIdle() sees an order still queued
        // as unfinished.
        ++unfinished_;
    }
    curl_multi_wakeup(asMulti(multi_));
}

std::vector<TransferResult> HttpWorker::takeFinished() {
    std::vector<TransferResult> out;
    std::lock_guard<std::mutex> lock(mutex_);
    out.swap(finished_);
    return out;
}

bool HttpWorker::waitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return unfinished_ == 0; });
}

size_t HttpWorker::unfinishedCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return unfinished_;
}

void HttpWorker::run() {
    pthread_setname_np(pthread_self(), "plumvale-http");
    for (;;) {
        std::vector<TransferOrder> orders;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_)
                break;
            // Taken out under the lock but started without it: start() can call finish(), which
            // locks the same non-recursive mutex.
            orders.swap(orders_);
        }
        for (TransferOrder& order : orders)
            start(std::move(order));
        int stillRunning = 0;
        curl_multi_perform(asMulti(multi_), &stillRunning);
        collectFinished();
        // A wakeup sent since the swap is not lost: libcurl remembers it and this poll returns at
        // once.
        curl_multi_poll(asMulti(multi_), nullptr, 0, kIdleWaitMs, nullptr);
    }
    for (Transfer* transfer : running_) {
        curl_multi_remove_handle(asMulti(multi_), transfer->easy);
        curl_easy_cleanup(transfer->easy);
        delete transfer;
    }
    running_.clear();
}

void HttpWorker::start(TransferOrder order) {
    auto* transfer = new Transfer;
    transfer->order = std::move(order);
    CURL* easy = curl_easy_init();
    if (!easy) {
        // A failed start still goes through finish(), or unfinished_ would never get back to zero.
        finish({transfer->order.id, false, 0, {}, "cannot create a transfer"});
        delete transfer;
        return;
    }
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer->order.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Only the web: no file://, no other scheme reachable through a URL or a redirect.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // No signals from a worker thread; timeouts are explicit (libcurl's default is to wait
    // forever).
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, transfer->order.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, transfer->order.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);

    if (curl_multi_add_handle(asMulti(multi_), easy) != CURLM_OK) {
        finish({transfer->order.id, false, 0, {}, "cannot start the transfer"});
        curl_easy_cleanup(easy);
        delete transfer;
        return;
    }
    running_.push_back(transfer);
}

void HttpWorker::collectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(asMulti(multi_), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL* easy = message->easy_handle;
        CURLcode outcome = message->data.result;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        // Invalidates message, and the cleanup then frees easy, so the outcome and status code are
        // read before this.
        curl_multi_remove_handle(asMulti(multi_), easy);
        curl_easy_cleanup(easy);

        TransferResult result{transfer->order.id, outcome == CURLE_OK && code == 200, code, {}, {}};
        // Checked first, since the abort in write() also shows up as a failed outcome, with a
        // vaguer text.
        if (transfer->bodyTooLarge) {
            result.errorText =
                "answer larger than " + std::to_string(transfer->order.maxBodyBytes) + " bytes";
        } else if (outcome != CURLE_OK) {
            result.errorText = transfer->error[0] ? transfer->error : curl_easy_strerror(outcome);
        } else if (code != 200) {
            result.errorText = "HTTP status " + std::to_string(code);
        }
        // A 404 keeps its body though it counts as failed; a transfer cut off midway drops its
        // partial one.
        if (outcome == CURLE_OK)
            result.body = std::move(transfer->body);
        running_.erase(std::find(running_.begin(), running_.end(), transfer));
        delete transfer;
        finish(std::move(result));
    }
}

void HttpWorker::finish(TransferResult result) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back(std::move(result));
        // Lowered under the same lock as the push, so once the count is zero no result is still on
        // its way.
        --unfinished_;
    }
    idle_.notify_all();
}

}  // namespace engine
