#pragma once

#include "platform/PushMessage.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace platform {

// The push-messaging service: the registration token and incoming messages.
// Both may arrive on any thread; they are queued and handed to the handlers
// from Pump on the main thread.
class PushMessaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;

    virtual ~PushMessaging() = default;

    void SetTokenHandler(TokenHandler handler);
    void SetMessageHandler(MessageHandler handler);
    // Hands queued tokens and messages to the handlers; once a frame.
    void PumpMessages();

protected:
    // Called by the implementation from any thread.
    void ReceiveToken(const std::string& token);
    void ReceiveMessage(const PushMessage& message);
    // A handler was registered: the implementation may now deliver.
    virtual void OnHandlersRegistered() {}

private:
    // Queues a call of the handler in handlerMember with value.
    template <typename Handler, typename Value>
    void Post(Handler PushMessaging::*handlerMember, const Value& value);

    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    TokenHandler tokenHandler_;
    MessageHandler messageHandler_;
};

} // namespace platform
