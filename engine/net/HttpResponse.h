#pragma once

#include "engine/net/HttpRequest.h"

#include <string>

namespace engine {

// How a request ended.
enum class HttpResult {
    Success,      // a reply arrived with a status below 400
    HttpError,    // a reply arrived with status 400 or above
    NetworkError, // no reply: refused, unreachable, reset, bad address
    Timeout,      // the request's time-out ran out
    BodyTooLarge, // the body passed the size limit and was dropped
    FileError,    // the download could not be written
};

struct HttpResponse {
    HttpRequestId id = 0;
    HttpResult result = HttpResult::NetworkError;
    long status = 0;   // 0 when no reply arrived
    std::string body;  // empty for downloads
    std::string error; // empty on success
    std::int64_t bytesReceived = 0;

    bool Ok() const { return result == HttpResult::Success; }
};

} // namespace engine
