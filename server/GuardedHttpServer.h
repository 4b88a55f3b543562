#pragma once

#include "server/HttpLimits.h"

#include <httplib.h>

#include <chrono>
#include <string>

namespace server {

class BoundedStream;

// cpp-httplib's server with every connection held to HttpLimits: the head
// is read and checked before the library sees it (size, body length), and
// head and body must arrive before a deadline, so slow or malformed clients
// are refused at once or after a few seconds instead of holding a worker.
class GuardedHttpServer : public httplib::Server {
public:
    explicit GuardedHttpServer(const HttpLimits& limits);

    // Lets a burst of connects queue instead of being dropped; call after
    // binding.
    void WidenBacklog();

private:
    bool process_and_close_socket(socket_t sock) override;
    // False when the connection is to be closed.
    bool ServeOne(BoundedStream& stream, bool last);
    static void Refuse(BoundedStream& stream, int status, const std::string& reason);
    static void Linger(socket_t sock);
    // True when a request begins before until; false on the time, a close
    // or a stop of the server.
    bool WaitForRequest(socket_t sock, std::chrono::steady_clock::time_point until);

    HttpLimits limits_;
};

} // namespace server
