#pragma once

#include "game/backend/ZundRequest.h"

#include "engine/net/HttpResponse.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Component;
class HttpClient;
} // namespace engine

namespace game {

// How the backend client's requests travel: a form POST each, with the
// whole-request time-out, one at a time for the requests that ask for it (the
// others go at once), only to HTTPS or to this machine. Every request gets
// exactly one reply (a refused address or a network failure is one too),
// handed to the client's reply handler; the next waiting one-at-a-time
// request leaves once that reply has been handled.
class ZundTransport {
public:
    using ReplyHandler = std::function<void(const std::shared_ptr<ZundRequest>& request,
                                            const engine::HttpResponse& response)>;

    // owner: whose lifetime the HTTP callbacks are bound to (the client).
    ZundTransport(const engine::Component& owner, ReplyHandler onReply);

    void Send(const std::shared_ptr<ZundRequest>& request);
    // True while any request is in flight.
    bool IsConnecting() const { return inFlight_ > 0; }

    // The HTTP client requests go through; none = the process-wide one the frame loop polls.
    void SetHttpClient(engine::HttpClient* client) { http_ = client; }
    // Whole-request time-out of every request (seconds).
    void SetTimeoutSeconds(double seconds) { timeoutSeconds_ = seconds; }

    // HTTPS anywhere; plain HTTP only to this machine.
    static bool IsAllowedAddress(const std::string& url);

private:
    void Dispatch(const std::shared_ptr<ZundRequest>& request);
    void Deliver(const std::shared_ptr<ZundRequest>& request, const engine::HttpResponse& response);
    void DispatchNextWaiting();

    const engine::Component& owner_;
    ReplyHandler onReply_;
    engine::HttpClient* http_ = nullptr;
    double timeoutSeconds_ = 20.0;
    int inFlight_ = 0;
    // One-at-a-time requests waiting for the one in flight to finish.
    std::deque<std::shared_ptr<ZundRequest>> waiting_;
    bool oneAtATimeInFlight_ = false;
};

} // namespace game
