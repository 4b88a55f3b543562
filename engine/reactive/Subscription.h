#pragma once

#include "engine/reactive/IDisposable.h"
#include "engine/reactive/SubscriptionState.h"
#include "engine/util/Lifetime.h"

#include <concepts>
#include <functional>
#include <memory>

namespace engine {

class CompositeDisposable;

// A handle to one subscription. Copies share it; dropping the handle does
// not end the subscription (Dispose or AddTo does).
class Subscription : public IDisposable {
public:
    // An empty handle, already disposed.
    Subscription() = default;
    explicit Subscription(std::shared_ptr<detail::SubscriptionState> state) : state_(std::move(state)) {}

    // A subscription whose disposal runs onDispose once.
    static Subscription Create(std::function<void()> onDispose);

    void Dispose() override;
    bool IsDisposed() const override;

    // Ends the subscription when the owner ends (checked before every
    // delivery and on each scheduler update). An unbound token changes nothing;
    // an expired one disposes at once.
    Subscription& AddTo(const LifetimeToken& owner);
    Subscription& AddTo(CompositeDisposable& bag);
    // Any owner with a lifetime token: a GameObject or a Component.
    template <class Owner>
    requires requires(const Owner& o) {
        { o.Token() } -> std::convertible_to<LifetimeToken>;
    }
    Subscription& AddTo(const Owner& owner) { return AddTo(LifetimeToken(owner.Token())); }
    template <class Owner>
    requires requires(const Owner& o) {
        { o.Token() } -> std::convertible_to<LifetimeToken>;
    }
    Subscription& AddTo(const Owner* owner) { return owner ? AddTo(*owner) : *this; }

private:
    std::shared_ptr<detail::SubscriptionState> state_;
};

} // namespace engine
