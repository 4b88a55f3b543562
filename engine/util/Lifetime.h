#pragma once

#include <memory>

namespace engine {

// A weak token that expires when its owner ends. Objects and components own
// a Lifetime; subscriptions, timers, tweens and tasks bound to an owner keep
// its token and stop once it has expired.
using LifetimeToken = std::weak_ptr<const void>;

class Lifetime {
public:
    Lifetime() : alive_(std::make_shared<int>(0)) {}
    ~Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    LifetimeToken Token() const { return alive_; }
    bool IsAlive() const { return alive_ != nullptr; }
    // Ends the owner's life at once; every token expires.
    void End() { alive_.reset(); }

private:
    std::shared_ptr<const void> alive_;
};

// True while the token's owner lives. An empty token (never bound) counts as
// "no owner" and is treated as alive by the callers that allow unbound use.
inline bool IsAlive(const LifetimeToken& token) {
    return !token.expired();
}

// True when the token was ever bound to an owner: an empty token shares no
// control block with one that was.
inline bool IsBound(const LifetimeToken& token) {
    const LifetimeToken empty;
    return token.owner_before(empty) || empty.owner_before(token);
}

} // namespace engine
