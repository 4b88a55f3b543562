/*
 * Incoming values become tasks in queue_, and PumpMessages runs them in arrival order on its
 * caller's thread. One mutex guards the queue and both handlers, and it is released before a
 * handler runs.
 */
#include "platform/PushMessaging.h"

namespace platform {

void PushMessaging::SetTokenHandler(TokenHandler handler) {
    {
        std::lock_guard lock(mutex_);
        tokenHandler_ = std::move(handler);
    }
    // Called after the lock is gone, so an implementation can call ReceiveToken from here without
    // deadlock.
    OnHandlersRegistered();
}

void PushMessaging::SetMessageHandler(MessageHandler handler) {
    {
        std::lock_guard lock(mutex_);
        messageHandler_ = std::move(handler);
    }
    OnHandlersRegistered();
}

// The handler is read when the call is pumped, so one set after the value
// arrived still gets it.
template <typename Handler, typename Value>
void PushMessaging::Post(Handler PushMessaging::*handlerMember, const Value& value) {
    std::lock_guard lock(mutex_);
    queue_.push_back([this, handlerMember, value] {
        Handler handler;
        {
            std::lock_guard inner(mutex_);
            // Copied out so the handler may replace itself while running. If none is set by now,
            // the value is dropped.
            handler = this->*handlerMember;
        }
        if (handler) {
            handler(value);
        }
    });
}

void PushMessaging::ReceiveToken(const std::string& token) {
    Post(&PushMessaging::tokenHandler_, token);
}

void PushMessaging::ReceiveMessage(const PushMessage& message) {
    Post(&PushMessaging::messageHandler_, message);
}

void PushMessaging::PumpMessages() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Whatever arrives during the batch waits for the next pump.
        batch.swap(queue_);
    }
    for (auto& task : batch) {
        task();
    }
}

} // namespace platform
