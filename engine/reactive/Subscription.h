#pragma once

#include "engine/reactive/IDisposable.h"
#include "engine/reactive/SubscriptionState.h"
#include "engine/util/Lifetime.h"

#include <functional>
#include <memory>

namespace engine {

class CompositeDisposable;

// A handle to one subscription. Copies share it; the subscription ends with
// its owner (given to Subscribe), on Dispose, or with the bag it was added to.
class Subscription : public IDisposable {
public:
    // An empty handle, already disposed.
    Subscription() = default;
    explicit Subscription(std::shared_ptr<detail::SubscriptionState> state) : state_(std::move(state)) {}

    // A subscription whose disposal runs onDispose once.
    static Subscription Create(std::function<void()> onDispose);

    void Dispose() override;
    bool IsDisposed() const override;

    // Disposed with the bag.
    Subscription& AddTo(CompositeDisposable& bag);

private:
    std::shared_ptr<detail::SubscriptionState> state_;
};

} // namespace engine
