#pragma once

#include "engine/reactive/IObservable.h"
#include "engine/reactive/SubjectCore.h"

#include <memory>
#include <utility>

namespace engine {

// A value that tells its subscribers about changes. A new subscriber gets the
// current value at once; SetValue notifies only when the value changed,
// SetValueAndForceNotify always.
template <class T> class ReactiveProperty {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial) : core_(std::make_shared<Core>()) {
        core_->value = std::move(initial);
        core_->subject = std::make_shared<detail::SubjectCore<T>>();
    }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    ReactiveProperty(ReactiveProperty&&) noexcept = default;
    ReactiveProperty& operator=(ReactiveProperty&&) noexcept = default;

    const T& Value() const { return core_->value; }

    void SetValue(T value) {
        if (core_->value == value)
            return;
        SetValueAndForceNotify(std::move(value));
    }

    void SetValueAndForceNotify(T value) {
        core_->value = std::move(value);
        // Notify with a copy: a subscriber may set the property again.
        T current = core_->value;
        core_->subject->OnNext(current);
    }

    IObservable<T> AsObservable() const {
        std::weak_ptr<Core> weak = core_;
        return IObservable<T>([weak](const Sink<T>& sink) {
            auto core = weak.lock();
            if (!core)
                return;
            // Registered first, so a value set from inside the first
            // delivery still reaches this subscriber.
            core->subject->Add(sink);
            T current = core->value;
            sink.OnNext(current);
        });
    }

    template <class... A> Subscription Subscribe(A&&... callbacks) const {
        return AsObservable().Subscribe(std::forward<A>(callbacks)...);
    }

    bool HasObservers() const { return core_->subject->ObserverCount() > 0; }

private:
    struct Core {
        T value;
        std::shared_ptr<detail::SubjectCore<T>> subject;
    };
    std::shared_ptr<Core> core_;
};

} // namespace engine
