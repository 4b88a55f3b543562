/*
 * Sends backend requests as form POSTs and passes each reply to one handler. Send checks the
 * address and either queues the request or hands it to Dispatch; Deliver takes the reply and, for
 * a one-at-a-time request, starts the next in the queue.
 */
#include "game/backend/ZundTransport.h"

#include "engine/core/Component.h"
#include "engine/net/HttpClient.h"
#include "engine/util/Log.h"

#include <algorithm>

namespace game {

ZundTransport::ZundTransport(const engine::Component& owner, ReplyHandler onReply)
    : owner_(owner), onReply_(std::move(onReply)) {}

bool ZundTransport::IsAllowedAddress(const std::string& url) {
    if (url.rfind("https://", 0) == 0) {
        return true;
    }
    if (url.rfind("http://", 0) != 0) {
        return false;
    }
    const std::string rest = url.substr(7);
    for (const char* host : {"127.0.0.1", "localhost", "[::1]"}) {
        const std::string h = host;
        // The character after the host must end it, so "localhost:8080" passes but a longer name
        // starting with "localhost" does not.
        if (rest.rfind(h, 0) == 0 &&
            (rest.size() == h.size() || rest[h.size()] == ':' || rest[h.size()] == '/')) {
            return true;
        }
    }
    return false;
}

void ZundTransport::Send(const std::shared_ptr<ZundRequest>& req) {
    if (!IsAllowedAddress(req->address)) {
        engine::Log::Error("backend address refused: plain HTTP is only used to this machine");
        engine::HttpResponse refused;
        refused.result = engine::HttpResult::NetworkError;
        // Balances the decrement in Deliver. The handler runs here, before Send returns.
        ++inFlight_;
        Deliver(req, refused);
        return;
    }
    // Counted before queuing, so waiting requests also keep IsConnecting true; Dispatch must not
    // count them again.
    ++inFlight_;
    if (req->oneAtATime && oneAtATimeInFlight_) {
        waiting_.push_back(req);
        return;
    }
    Dispatch(req);
}

void ZundTransport::Dispatch(const std::shared_ptr<ZundRequest>& req) {
    if (req->oneAtATime) {
        oneAtATimeInFlight_ = true;
    }
    engine::HttpRequest http;
    http.method = engine::HttpRequest::Method::Post;
    http.url = req->address;
    http.form = req->form;
    http.timeoutSeconds = timeoutSeconds_;
    engine::HttpClient& client = http_ ? *http_ : engine::HttpClient::Instance();
    // The closure shares ownership of the request, keeping its callbacks alive until the reply.
    client.Send(owner_, std::move(http),
                [this, req](const engine::HttpResponse& response) { Deliver(req, response); });
}

void ZundTransport::Deliver(const std::shared_ptr<ZundRequest>& req, const engine::HttpResponse& response) {
    // The next waiting request leaves once this reply has been handled.
    struct NextWaiting {
        ZundTransport* self;
        bool active;
        ~NextWaiting() {
            if (active) {
                self->DispatchNextWaiting();
            }
        }
    } nextWaiting{this, req->oneAtATime};
    // Lowered before the handler runs, so IsConnecting there no longer includes this request. A
    // one-at-a-time request sent by the handler joins the queue, and the guard above starts the
    // front one on leaving, even after an exception.
    inFlight_ = std::max(0, inFlight_ - 1);
    onReply_(req, response);
}

void ZundTransport::DispatchNextWaiting() {
    oneAtATimeInFlight_ = false;
    if (!waiting_.empty()) {
        std::shared_ptr<ZundRequest> next = waiting_.front();
        // Removed before dispatch, so a reply arriving during Dispatch cannot send the same
        // request again.
        waiting_.pop_front();
        Dispatch(next);
    }
}

} // namespace game
