#pragma once

#include "engine/reactive/IObservable.h"
#include "engine/reactive/SubjectCore.h"

#include <memory>
#include <utility>

namespace engine {

// A stream that its owner pushes values into. Streams taken from it stay
// valid after the subject is gone; they just stop emitting.
template <class T> class Subject {
public:
    Subject() : core_(std::make_shared<detail::SubjectCore<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    Subject(Subject&&) noexcept = default;
    Subject& operator=(Subject&&) noexcept = default;

    void OnNext(const T& value) { core_->OnNext(value); }
    // Ends the stream: every subscriber completes and later ones complete at once.
    void OnCompleted() { core_->OnCompleted(); }

    IObservable<T> AsObservable() const {
        std::weak_ptr<detail::SubjectCore<T>> weak = core_;
        return IObservable<T>([weak](const Sink<T>& sink) {
            if (auto core = weak.lock())
                core->Add(sink);
        });
    }

    template <class... A> Subscription Subscribe(A&&... callbacks) const {
        return AsObservable().Subscribe(std::forward<A>(callbacks)...);
    }

    bool HasObservers() const { return core_->ObserverCount() > 0; }

private:
    std::shared_ptr<detail::SubjectCore<T>> core_;
};

} // namespace engine
