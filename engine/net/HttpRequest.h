#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using HttpRequestId = std::uint64_t;

// Bytes received so far and the expected total (-1 while unknown).
using HttpProgressCallback = std::function<void(std::int64_t bytes, std::int64_t total)>;

// One request for HttpClient. A POST with form fields sends them URL-encoded
// in their order; with downloadPath set the body goes to that file instead
// of memory.
struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> form;
    std::vector<std::pair<std::string, std::string>> headers;
    // Whole-request limit in seconds; 0 waits as long as the transfer runs.
    double timeoutSeconds = 0.0;
    // Written only when the whole body arrived with a 2xx status.
    std::string downloadPath;
    // Largest accepted body; 0 takes the client's limit (none for downloads).
    std::size_t maxBodyBytes = 0;
    // Called from Poll() when more bytes have arrived.
    HttpProgressCallback onProgress;
};

} // namespace engine
