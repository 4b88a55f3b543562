/*
 * Forwards a handle's calls to the state it shares with its copies; an empty handle has no state,
 * so it reads as disposed and Dispose does nothing.
 */
#include "engine/reactive/Subscription.h"

#include "engine/reactive/CompositeDisposable.h"

namespace engine {

Subscription Subscription::Create(std::function<void()> onDispose) {
    auto state = std::make_shared<detail::SubscriptionState>();
    state->AddDisposeAction(std::move(onDispose));
    return Subscription(std::move(state));
}

void Subscription::Dispose() {
    if (state_)
        state_->Dispose();
}

bool Subscription::IsDisposed() const {
    // IsActive may itself dispose the chain, if an owner has died.
    return !state_ || !state_->IsActive();
}

Subscription& Subscription::AddTo(CompositeDisposable& bag) {
    bag.Add(*this);
    return *this;
}

} // namespace engine
