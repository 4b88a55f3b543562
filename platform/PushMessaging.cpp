#include "platform/PushMessaging.h"

namespace platform {

void PushMessaging::SetTokenHandler(TokenHandler handler) {
    {
        std::lock_guard lock(mutex_);
        tokenHandler_ = std::move(handler);
    }
    OnHandlersRegistered();
}

void PushMessaging::SetMessageHandler(MessageHandler handler) {
    {
        std::lock_guard lock(mutex_);
        messageHandler_ = std::move(handler);
    }
    OnHandlersRegistered();
}

void PushMessaging::ReceiveToken(const std::string& token) {
    std::lock_guard lock(mutex_);
    queue_.push_back([this, token] {
        TokenHandler handler;
        {
            std::lock_guard inner(mutex_);
            handler = tokenHandler_;
        }
        if (handler) {
            handler(token);
        }
    });
}

void PushMessaging::ReceiveMessage(const PushMessage& message) {
    std::lock_guard lock(mutex_);
    queue_.push_back([this, message] {
        MessageHandler handler;
        {
            std::lock_guard inner(mutex_);
            handler = messageHandler_;
        }
        if (handler) {
            handler(message);
        }
    });
}

void PushMessaging::PumpMessages() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& task : batch) {
        task();
    }
}

} // namespace platform
