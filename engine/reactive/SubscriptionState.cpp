/*
 * Ends a subscription chain once, either through Dispose or when an activity check finds a bound
 * owner expired, and then runs the collected clean-up actions. Owner death is noticed by polling,
 * so clean-up waits for the next IsActive call.
 */
#include "engine/reactive/SubscriptionState.h"

#include "engine/util/Log.h"

#include <string>
#include <utility>

namespace engine::detail {

bool SubscriptionState::IsActive() {
    if (disposed_)
        return false;
    for (const auto& owner : owners_) {
        if (owner.expired()) {
            // Dispose clears owners_, the list being walked, so the loop must be left right after
            // it.
            Dispose();
            return false;
        }
    }
    return true;
}

void SubscriptionState::Dispose() {
    if (disposed_)
        return;
    // Set before any action runs: a nested Dispose then returns at once, and an action added
    // meanwhile runs immediately.
    disposed_ = true;
    owners_.clear();
    auto actions = std::move(actions_);
    actions_.clear();
    // Newest first: actions added as A, B run as B, A.
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
        if (*it)
            (*it)();
    }
}

void SubscriptionState::AddDisposeAction(std::function<void()> action) {
    if (disposed_) {
        if (action)
            action();
        return;
    }
    actions_.push_back(std::move(action));
}

void SubscriptionState::BindOwner(const LifetimeToken& owner) {
    if (disposed_ || !IsBound(owner))
        return;
    if (owner.expired()) {
        Dispose();
        return;
    }
    owners_.push_back(owner);
}

void ReportSubscriberError(const Owner& owner, const char* what, SubscriptionState* state) {
    Log::Error(std::string("Reactive: a subscriber of ") + owner.Describe() +
               " threw and was unsubscribed: " + what);
    if (state)
        state->Dispose();
}

} // namespace engine::detail
