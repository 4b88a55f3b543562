#pragma once

#include "engine/util/Lifetime.h"

#include <concepts>
#include <memory>
#include <string>

namespace engine {

// Anything that owns a Lifetime and hands out its token: a GameObject, a
// Component, or a Lifetime itself.
template <class T>
concept HasLifetime = requires(const T& t) {
    { t.Token() } -> std::convertible_to<LifetimeToken>;
};

// Who a callback belongs to. Every API that keeps a callback for later
// (tweens, subscriptions, events, HTTP requests) takes one as part of the
// call, and never runs the callback once the owner has ended. Pass the
// component or object whose state the callback touches (`*this`, `this`),
// or a lifetime token; Owner::None() states that a callback belongs to
// nothing and lives until it is ended by hand.
class Owner {
public:
    template <HasLifetime T>
    Owner(const T& owner) : token_(owner.Token()), key_(&owner), describe_(&DescribeAs<T>) {}
    // A null owner counts as already ended: the callback never runs.
    template <HasLifetime T>
    Owner(const T* owner)
        : token_(owner ? LifetimeToken(owner->Token()) : Ended()), key_(owner), describe_(&DescribeAs<T>) {}
    // A token from a Lifetime; an empty (never bound) token counts as ended.
    explicit Owner(LifetimeToken token, const void* key = nullptr)
        : token_(IsBound(token) ? std::move(token) : Ended()), key_(key) {}

    static Owner None() { return Owner(); }

    bool IsNone() const { return none_; }
    bool IsAlive() const { return none_ || !token_.expired(); }
    // Empty for None().
    const LifetimeToken& Token() const { return token_; }
    // The object the owner stands for (tweens are found by it), or null.
    const void* Key() const { return key_; }
    // For log lines: the owner's object path where it has one and lives.
    std::string Describe() const {
        if (none_)
            return "no owner";
        if (!IsAlive())
            return "an ended owner";
        if (describe_ && key_)
            return describe_(key_);
        return "a lifetime token";
    }

private:
    Owner() : none_(true) {}
    template <class T> static std::string DescribeAs(const void* owner) {
        if constexpr (requires(const T& t) {
                          { t.LogName() } -> std::convertible_to<std::string>;
                      })
            return static_cast<const T*>(owner)->LogName();
        else
            return "a lifetime";
    }
    static LifetimeToken Ended() {
        static const std::weak_ptr<const void> ended = std::make_shared<int>(0);
        return ended;
    }

    LifetimeToken token_;
    const void* key_ = nullptr;
    std::string (*describe_)(const void*) = nullptr;
    bool none_ = false;
};

} // namespace engine
