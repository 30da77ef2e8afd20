/*
 * Stores one request's outcome; the body and error text come by value and are moved into place.
 */
#include "engine/net/HttpResponse.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request, bool succeeded, long responseCode,
                           std::vector<char> body, std::string errorText)
    : request_(request),
      succeeded_(succeeded),
      responseCode_(responseCode),
      body_(std::move(body)),
      errorText_(std::move(errorText)) {}

}  // namespace engine
