#pragma once

#include <chrono>
#include <cstddef>

namespace server {

// What one client connection may cost the server.
struct HttpLimits {
    // The largest request is a transfer upload: six save files zipped,
    // gzipped, in Base64 and percent-encoded, a few hundred KB in practice.
    size_t maxBodyBytes = 8 * 1024 * 1024;
    // Request line and header lines together.
    size_t maxHeadBytes = 16 * 1024;
    // Time from the first wait for a request to its last body byte. On
    // loopback a good request takes milliseconds.
    std::chrono::milliseconds requestTime{3000};
    // How long a kept-alive connection may sit idle between requests.
    std::chrono::milliseconds keepAliveTime{5000};
    std::chrono::milliseconds writeTime{5000};
    size_t keepAliveMaxRequests = 1000;
    // A worker stays with its connection while that sends, so a few hundred
    // stalled connections must still leave workers free.
    size_t workerThreads = 256;
};

} // namespace server
