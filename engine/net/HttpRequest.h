#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One HTTP request: where to, a tag for the caller, and who to tell. The callback's target is
// retained from the moment it is set until the callback has run (or the client shuts down), so a
// scene that asked can never be destroyed under its own answer.
class HttpRequest : public Ref {
public:
    enum class Type { GET };
    // The answer's callback: the client and the response, on the engine's thread.
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    static HttpRequest* create();  // autoreleased

    // The address to ask.
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }
    // GET or POST.
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    // A name for the request, handed back with its response.
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }

    // Calls back on the engine's thread with the response; the target is kept until then.
    void setResponseCallback(Ref* target, Callback callback);
    Ref* getTarget() const { return target_.get(); }
    bool hasCallback() const { return static_cast<bool>(callback_); }

    // Runs the callback once and lets go of it and of the target (render thread).
    void deliver(HttpClient* client, HttpResponse* response);

private:
    HttpRequest() = default;

    std::string url_;
    Type type_ = Type::GET;
    std::string tag_;
    Callback callback_;
    RefPtr<Ref> target_;
};

}  // namespace engine
