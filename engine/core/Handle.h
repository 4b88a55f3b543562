#pragma once

#include "engine/util/Lifetime.h"

namespace engine {

// A weak reference to an object or component. It reads as empty once its
// target has been destroyed, so holders never touch freed memory.
template <typename T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target), token_(target ? target->Token() : LifetimeToken{}) {}
    template <typename U> Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return target_ && !token_.expired() ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Handle(); }

private:
    T* target_ = nullptr;
    LifetimeToken token_;
};

} // namespace engine
