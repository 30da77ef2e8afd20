#include "engine/net/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/net/HttpWorker.h"

namespace engine {

namespace {

constexpr const char* kTag = "HttpClient";

// Owns the shared client; its destructor joins the worker at process exit.
std::unique_ptr<HttpClient>& shared() {
    static std::unique_ptr<HttpClient> instance;
    return instance;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    if (!shared())
        shared().reset(new HttpClient());
    return shared().get();
}

void HttpClient::destroyInstance() {
    // Taken out first so that nothing reached from a released target finds a half-dead client.
    std::unique_ptr<HttpClient> dying = std::move(shared());
}

namespace {

HttpClient::AnswerObserver& answerObserver() {
    static HttpClient::AnswerObserver observer;
    return observer;
}

}  // namespace

void HttpClient::setAnswerObserver(AnswerObserver observer) {
    answerObserver() = std::move(observer);
}

void HttpClient::dispatchCompletions() {
    if (HttpClient* client = shared().get())
        client->deliverFinished();
}

HttpClient::HttpClient() : worker_(std::make_unique<HttpWorker>()) {}

HttpClient::~HttpClient() {
    // Worker first: once it is joined no transfer can finish into a request we release.
    worker_.reset();
    awaiting_.clear();
}

void HttpClient::send(HttpRequest* request) {
    if (!request)
        return;
    uint64_t id = nextId_++;
    awaiting_.emplace(id, request);
    worker_->submit({id, request->getUrl(), static_cast<long>(connectTimeout_.count()),
                     static_cast<long>(totalTimeout_.count()), maxBodyBytes_});
}

bool HttpClient::waitForTransfers(std::chrono::milliseconds limit) {
    return worker_->waitUntilIdle(limit);
}

size_t HttpClient::transfersRunning() const {
    return worker_->unfinishedCount();
}

void HttpClient::deliverFinished() {
    std::vector<TransferResult> finished = worker_->takeFinished();
    for (TransferResult& result : finished) {
        // A callback may have shut the client down; what is left was released with it.
        if (shared().get() != this)
            return;
        auto found = awaiting_.find(result.id);
        if (found == awaiting_.end())
            continue;
        RefPtr<HttpRequest> request = std::move(found->second);
        awaiting_.erase(found);
        if (!result.succeeded) {
            ENGINE_LOGD(kTag, "%s \"%s\": %s", request->getUrl().c_str(), request->getTag().c_str(),
                        result.errorText.c_str());
        }
        auto* response = new HttpResponse(request.get(), result.succeeded, result.responseCode,
                                          std::move(result.body), std::move(result.errorText));
        if (answerObserver())
            answerObserver()(*request, *response);
        request->deliver(this, response);
        response->release();
    }
}

}  // namespace engine
