#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/net/HttpClient.h"

// One GET through the engine's HttpClient, driven the way the director drives it: send, let the
// worker finish the transfer, then deliver on this thread.
struct Fetched {
    bool called = false;
    bool succeeded = false;
    long code = 0;
    std::string body;
    std::string error;
    std::thread::id thread;
};

inline Fetched fetchWithEngine(const std::string& url,
                               std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    Fetched fetched;
    auto* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setTag("GET test");
    request->setResponseCallback(nullptr, [&](engine::HttpClient*, engine::HttpResponse* r) {
        fetched.called = true;
        fetched.succeeded = r->isSucceed();
        fetched.code = r->getResponseCode();
        fetched.body.assign(r->getResponseData().begin(), r->getResponseData().end());
        fetched.error = r->getErrorBuffer();
        fetched.thread = std::this_thread::get_id();
    });
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->send(request);
    client->waitForTransfers(limit);
    engine::HttpClient::dispatchCompletions();
    engine::AutoreleasePool::getInstance().drain();
    return fetched;
}
