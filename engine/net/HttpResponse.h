#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/net/HttpRequest.h"

namespace engine {

// What came back for one request. Succeeded means the transfer completed and the server answered
// with status 200; anything else (no connection, a timeout, another status) is a failure with a
// line of error text.
class HttpResponse : public Ref {
public:
    HttpResponse(HttpRequest* request, bool succeeded, long responseCode, std::vector<char> body,
                 std::string errorText);

    HttpRequest* getHttpRequest() const { return request_.get(); }
    // Whether the request was answered with a success status.
    bool isSucceed() const { return succeeded_; }
    // The HTTP status, or 0 when no answer arrived.
    long getResponseCode() const { return responseCode_; }
    // The body bytes exactly as received, not terminated.
    const std::vector<char>& getResponseData() const { return body_; }
    const std::string& getErrorBuffer() const { return errorText_; }

private:
    RefPtr<HttpRequest> request_;
    bool succeeded_;
    long responseCode_;
    std::vector<char> body_;
    std::string errorText_;
};

}  // namespace engine
