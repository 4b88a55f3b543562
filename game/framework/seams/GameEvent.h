#pragma once

#include "game/framework/seams/OwnedCallbacks.h"

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace game {

// "This happened": a typed event that any module may subscribe to. Every
// subscription names its owner (a component or a lifetime token) and ends
// with it, so a listener never runs after what it captured is gone. A
// listener that throws is logged and the others still run.
//
//     GameEvents::TitleBack().Subscribe(*this, [] { AdMobManager::DeleteAds(); });
template <typename... Args> class GameEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = typename OwnedCallbacks<Listener>::Id;

    explicit GameEvent(std::string name) : listeners_(std::move(name)) {}

    Id Subscribe(const engine::LifetimeToken& owner, Listener listener) {
        return listeners_.Add(owner, std::move(listener));
    }
    Id Subscribe(const engine::Component& owner, Listener listener) {
        return listeners_.Add(owner.Token(), std::move(listener));
    }
    // Ends one subscription before its owner does.
    void Unsubscribe(Id id) { listeners_.Remove(id); }

    void Raise(Args... args) {
        listeners_.ForEach([&](const Listener& listener) {
            listener(args...);
            return true;
        });
    }

    std::size_t Count() const { return listeners_.Count(); }
    void Clear() { listeners_.Clear(); }

private:
    OwnedCallbacks<Listener> listeners_;
};

} // namespace game
