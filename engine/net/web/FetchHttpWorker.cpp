// HttpWorker on the web: each transfer is one emscripten Fetch (an XMLHttpRequest) in place of
// the curl worker thread; the browser calls back on the main thread between frames, and the
// results wait in the same mailbox for HttpClient::dispatchCompletions.
#include <emscripten/fetch.h>

#include <strings.h>
#include <algorithm>
#include <cstring>

#include "engine/net/HttpWorker.h"

namespace engine {

struct HttpWorker::Transfer {
    HttpWorker* worker = nullptr;
    TransferOrder order;
    emscripten_fetch_t* fetch = nullptr;
};

namespace {

bool isWebUrl(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 ||
           strncasecmp(url.c_str(), "https://", 8) == 0;
}

}  // namespace

HttpWorker::HttpWorker() = default;

HttpWorker::~HttpWorker() {
    // The curl handle's slot, the thread and its loop have no part on the web.
    static_cast<void>(multi_);
    stopping_ = true;
    // Closing a transfer in flight calls its error handler, which drops it (stopping_).
    std::vector<Transfer*> running;
    running.swap(running_);
    for (Transfer* transfer : running) {
        emscripten_fetch_close(transfer->fetch);
        delete transfer;
    }
}

void HttpWorker::submit(TransferOrder order) {
    ++unfinished_;
    if (!isWebUrl(order.url)) {
        finish({order.id, false, 0, {}, "only http and https addresses are fetched"});
        return;
    }
    auto* transfer = new Transfer;
    transfer->worker = this;
    transfer->order = std::move(order);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The browser has no separate connect timeout: the whole transfer's limit covers it.
    attr.timeoutMSecs = static_cast<unsigned>(transfer->order.totalTimeoutMs);
    attr.userData = transfer;
    attr.onsuccess = attr.onerror = [](emscripten_fetch_t* fetch) {
        auto* transfer = static_cast<Transfer*>(fetch->userData);
        HttpWorker* worker = transfer->worker;
        if (worker->stopping_)
            return;
        const long code = fetch->status == static_cast<unsigned short>(-1) ? 0 : fetch->status;
        TransferResult result{transfer->order.id, code == 200, code, {}, {}};
        if (fetch->numBytes > transfer->order.maxBodyBytes) {
            result.succeeded = false;
            result.errorText =
                "answer larger than " + std::to_string(transfer->order.maxBodyBytes) + " bytes";
        } else {
            if (fetch->data)
                result.body.assign(fetch->data, fetch->data + fetch->numBytes);
            if (code == 0)
                result.errorText = fetch->statusText[0] ? fetch->statusText : "no answer";
            else if (code != 200)
                result.errorText = "HTTP status " + std::to_string(code);
        }
        auto& running = worker->running_;
        running.erase(std::find(running.begin(), running.end(), transfer));
        delete transfer;
        // The fetch is freed after its handler returns; closing it here is allowed.
        emscripten_fetch_close(fetch);
        worker->finish(std::move(result));
    };
    running_.push_back(transfer);
    transfer->fetch = emscripten_fetch(&attr, transfer->order.url.c_str());
}

std::vector<TransferResult> HttpWorker::takeFinished() {
    std::vector<TransferResult> out;
    out.swap(finished_);
    return out;
}

// The page cannot block: answers arrive only once control returns to the browser.
bool HttpWorker::waitUntilIdle(std::chrono::milliseconds) {
    return unfinished_ == 0;
}

size_t HttpWorker::unfinishedCount() {
    return unfinished_;
}

void HttpWorker::finish(TransferResult result) {
    finished_.push_back(std::move(result));
    --unfinished_;
}

}  // namespace engine
