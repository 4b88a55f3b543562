#pragma once

#include "engine/reactive/SubscriptionState.h"

#include <functional>
#include <memory>

namespace engine {

// The receiving end of one stage of a subscription chain. Every stage of a
// chain shares one state, so disposing the chain silences all of them.
template <class T> struct Sink {
    std::shared_ptr<detail::SubscriptionState> state;
    std::function<void(const T&)> next;
    std::function<void()> completed;

    bool IsActive() const { return state && state->IsActive(); }
    void OnNext(const T& value) const {
        if (next && IsActive())
            next(value);
    }
    void OnCompleted() const {
        if (!IsActive())
            return;
        if (completed)
            completed();
        else
            state->Dispose();
    }
};

} // namespace engine
