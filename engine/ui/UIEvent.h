#pragma once

#include "engine/core/Event.h"

namespace engine {

// A widget's event (click, value changed, end edit) with the listener
// methods widgets' users expect.
template <typename... Args> class UIEvent : public Event<Args...> {
public:
    using typename Event<Args...>::Listener;
    using typename Event<Args...>::Id;

    Id AddListener(Owner owner, Listener listener) {
        return this->Add(std::move(owner), std::move(listener));
    }
    void RemoveListener(Id id) { this->Remove(id); }
    void RemoveAllListeners() { this->Clear(); }
    void Invoke(Args... args) { this->Raise(args...); }
};

} // namespace engine
