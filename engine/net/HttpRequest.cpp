#include "engine/net/HttpRequest.h"

#include "engine/base/Create.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    return finishCreate(request, true);
}

void HttpRequest::setResponseCallback(Ref* target, Callback callback) {
    target_ = target;
    callback_ = std::move(callback);
}

void HttpRequest::deliver(HttpClient* client, HttpResponse* response) {
    // Moved out first: the callback may set a new callback on this request, or drop the last
    // reference to its own target, and both must still work.
    Callback callback = std::move(callback_);
    RefPtr<Ref> target = std::move(target_);
    callback_ = nullptr;
    if (callback)
        callback(client, response);
}

}  // namespace engine
