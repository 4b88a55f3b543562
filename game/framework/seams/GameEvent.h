#pragma once

#include "engine/core/Event.h"
#include "engine/util/Log.h"
#include "engine/util/Owner.h"

#include <functional>
#include <string>

namespace game {

// "This happened": a typed event that any module may subscribe to, on the
// engine's owner-bound engine::Event. Every subscription names its owner (a
// component, an object or a lifetime token) and ends with it, so a listener
// never runs after what it captured is gone. A listener that throws is
// logged with its owner and the others still run.
//
//     GameEvents::TitleBack().Subscribe(*this, [] { AdMobManager::DeleteAds(); });
template <typename... Args> class GameEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = typename engine::Event<Args...>::Id;

    explicit GameEvent(std::string name) : name_(std::move(name)) {}

    // 0 (nothing added) for an owner that has already ended or was never bound.
    Id Subscribe(engine::Owner owner, Listener listener) {
        if (owner.IsNone() || !owner.IsAlive()) {
            engine::Log::Error(name_ + ": a listener needs a living owner");
            return 0;
        }
        return event_.Add(std::move(owner), std::move(listener));
    }
    Id Subscribe(const engine::LifetimeToken& owner, Listener listener) {
        return Subscribe(engine::Owner(owner), std::move(listener));
    }
    // Ends one subscription before its owner does.
    void Unsubscribe(Id id) { event_.Remove(id); }

    void Raise(Args... args) { event_.Raise(args...); }

    std::size_t Count() const { return event_.Count(); }
    void Clear() { event_.Clear(); }
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    engine::Event<Args...> event_;
};

} // namespace game
