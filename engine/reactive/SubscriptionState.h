#pragma once

#include "engine/util/Lifetime.h"
#include "engine/util/Owner.h"

#include <functional>
#include <vector>

namespace engine::detail {

// The shared state of one subscription chain: whether it was disposed, the
// clean-up actions of every stage (detach from a subject, cancel a timer) and
// the owners whose death ends it.
class SubscriptionState {
public:
    SubscriptionState() = default;
    SubscriptionState(const SubscriptionState&) = delete;
    SubscriptionState& operator=(const SubscriptionState&) = delete;

    bool IsDisposed() const { return disposed_; }
    // False once disposed; an owner found dead disposes the chain here.
    bool IsActive();
    void Dispose();
    // Runs at dispose time (at once when already disposed).
    void AddDisposeAction(std::function<void()> action);
    void BindOwner(const LifetimeToken& owner);

private:
    bool disposed_ = false;
    std::vector<LifetimeToken> owners_;
    std::vector<std::function<void()>> actions_;
};

// Logs a subscriber that threw, naming its owner, and ends its subscription.
void ReportSubscriberError(const Owner& owner, const char* what, SubscriptionState* state);

} // namespace engine::detail
