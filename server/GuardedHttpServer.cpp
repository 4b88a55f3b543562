/*
 * Runs the life of one client connection on a worker thread. process_and_close_socket waits for
 * bytes, wraps the socket in a fresh BoundedStream for each request and passes it to ServeOne,
 * which collects and checks the head before the library's process_request gets it. The read buffer
 * is shared by all requests of the connection, while the deadline belongs to one request. A
 * refused request is answered by Refuse, drained by Linger, and ends the connection.
 */
#include "server/GuardedHttpServer.h"

#include "engine/util/Log.h"
#include "server/BoundedStream.h"
#include "server/RequestHead.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace server {

namespace {

constexpr int kListenBacklog = 1024;
// After a refusal the rest of what the client is sending is read and
// dropped for a short while, so that a client still writing its body gets
// to read the answer instead of a reset connection.
constexpr size_t kLingerBytes = 16 * 1024 * 1024;
constexpr int kLingerMilliseconds = 1000;

const char* StatusText(int status) {
    switch (status) {
    case 400:
        return "Bad Request";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    // Reached for 501, the one refusal status without a case of its own.
    default:
        return "Not Implemented";
    }
}

// Also true on a hang-up or socket error, since poll reports those unasked; the read that follows
// finds out which it was. Zero from poll means the time ran out.
bool WaitReadable(socket_t sock, std::chrono::milliseconds wait) {
    pollfd fd{sock, POLLIN, 0};
    int rc = 0;
    do {
        rc = ::poll(&fd, 1, static_cast<int>(wait.count()));
    } while (rc < 0 && errno == EINTR);
    return rc > 0;
}

// Short slices: a stop should not wait for idle kept-alive connections.
constexpr std::chrono::milliseconds kIdleSlice{50};

} // namespace

GuardedHttpServer::GuardedHttpServer(const HttpLimits& limits) : limits_(limits) {
    size_t workers = limits_.workerThreads;
    // The library owns the pool and deletes it. The count is copied into a local so that the
    // lambda does not hold on to this object.
    new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    set_payload_max_length(limits_.maxBodyBytes);
    // The cast cuts to whole seconds: 5000 ms becomes 5, and anything under 1000 ms would become
    // 0.
    set_write_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits_.writeTime).count(), 0);
}

void GuardedHttpServer::WidenBacklog() {
    // Linux takes a second listen() on a listening socket as a new backlog.
    ::listen(svr_sock_, kListenBacklog);
}

// The reason goes into the JSON body as it is, so it must not contain quotes, backslashes or
// control characters.
void GuardedHttpServer::Refuse(BoundedStream& stream, int status, const std::string& reason) {
    std::string body = "{\"error\":\"" + reason + "\"}";
    std::string reply =
        "HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) +
        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n\r\n" + body;
    // A write may take only part of the reply, so the loop goes on from what was sent. A failed
    // write ends it, but the lingering still follows.
    for (size_t sent = 0; sent < reply.size();) {
        ssize_t n = stream.write(reply.data() + sent, reply.size() - sent);
        if (n <= 0) {
            break;
        }
        sent += static_cast<size_t>(n);
    }
    engine::Log::Info("request refused: " + std::to_string(status) + " " + reason);
    Linger(stream.socket());
}

// Closing the write side first tells the client that the answer is complete, while its remaining
// bytes can still be read. Closing a socket with unread input can make TCP send a reset, which may
// destroy the answer on its way.
void GuardedHttpServer::Linger(socket_t sock) {
    ::shutdown(sock, SHUT_WR);
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLingerMilliseconds);
    char sink[64 * 1024];
    for (size_t drained = 0; drained < kLingerBytes;) {
        // The remaining time is worked out anew in each round, so a client that trickles bytes
        // cannot stretch it: 400 ms after the start, the next wait is at most 600 ms.
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !WaitReadable(sock, left)) {
            break;
        }
        ssize_t n = ::recv(sock, sink, sizeof sink, 0);
        if (n <= 0) {
            break;
        }
        drained += static_cast<size_t>(n);
    }
}

bool GuardedHttpServer::ServeOne(BoundedStream& stream, bool last) {
    BoundedStream::Buffer& buffer = stream.ConnectionBuffer();
    // Looked for before any read, because the previous request's reads may already have brought in
    // this head.
    size_t headEnd = RequestHead::EndOf(buffer.View());
    while (headEnd == std::string_view::npos) {
        if (buffer.Available() > limits_.maxHeadBytes) {
            Refuse(stream, 431, "request head over " + std::to_string(limits_.maxHeadBytes) + " bytes");
            return false;
        }
        if (!stream.Fill()) {
            // Only a client that had begun a head gets the 408. One that sent nothing, or closed
            // the connection, is dropped without an answer.
            if (stream.TimedOut() && buffer.Available() > 0) {
                Refuse(stream, 408, "request head not complete in time");
            }
            return false;
        }
        headEnd = RequestHead::EndOf(buffer.View());
    }
    // The check in the loop sees only incomplete heads. One that arrives whole in a single read,
    // say 17000 bytes against a limit of 16384, is caught here.
    if (headEnd > limits_.maxHeadBytes) {
        Refuse(stream, 431, "request head over " + std::to_string(limits_.maxHeadBytes) + " bytes");
        return false;
    }
    RequestHead head(buffer.View().substr(0, headEnd), limits_.maxBodyBytes);
    if (!head.Ok()) {
        Refuse(stream, head.Status(), head.Reason());
        return false;
    }
    // Head plus body is the whole extent of this request: a 300-byte head with Content-Length 50
    // gives 350. What lies beyond it in the buffer belongs to the next request. The head counts
    // too, because it was only viewed so far and the library reads it again from the stream.
    stream.Allow(headEnd + head.ContentLength());
    bool closed = false;
    bool ok = process_request(stream, last, closed, nullptr);
    // A body the handler left unread would be taken for the next request.
    return ok && !closed && stream.ReadAll();
}

// Waits in slices of at most 50 ms and checks is_running between them, so a stop is noticed soon
// even when the full wait is seconds long.
bool GuardedHttpServer::WaitForRequest(socket_t sock, std::chrono::steady_clock::time_point until) {
    while (is_running()) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        if (WaitReadable(sock, std::min(left, kIdleSlice))) {
            return true;
        }
    }
    return false;
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    // Lives outside the loop so that bytes read past the end of one request are still there for
    // the next.
    BoundedStream::Buffer buffer;
    for (size_t served = 0; served < limits_.keepAliveMaxRequests && is_running(); ++served) {
        // A new connection has the request time to begin; a kept-alive one
        // may wait for its next request a little longer.
        auto waitStart = BoundedStream::Clock::now();
        auto wait = served == 0 ? limits_.requestTime : limits_.keepAliveTime;
        if (buffer.Available() == 0 && !WaitForRequest(sock, waitStart + wait)) {
            break;
        }
        // The first request's deadline includes the wait for its first byte: after 2000 ms of
        // silence, 1000 of the 3000 ms are left. A later request gets the full time from the
        // moment its bytes are there, so idle time does not count against it.
        auto deadline = (served == 0 ? waitStart : BoundedStream::Clock::now()) + limits_.requestTime;
        BoundedStream stream(sock, buffer, deadline, limits_.writeTime);
        // Tells the library that no further request will be served, so its response can announce
        // the close.
        bool last = served + 1 == limits_.keepAliveMaxRequests;
        if (!ServeOne(stream, last)) {
            break;
        }
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
}

} // namespace server
