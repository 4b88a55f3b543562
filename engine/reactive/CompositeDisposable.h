#pragma once

#include "engine/reactive/IDisposable.h"
#include "engine/reactive/Subscription.h"

#include <cstddef>
#include <vector>

namespace engine {

// A bag of subscriptions ended together: on Dispose, on Clear (the bag stays
// usable) or when the bag itself is destroyed.
class CompositeDisposable : public IDisposable {
public:
    CompositeDisposable() = default;
    ~CompositeDisposable() override;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    // After Dispose, anything added is disposed at once.
    void Add(const Subscription& subscription);
    void Clear();
    void Dispose() override;
    bool IsDisposed() const override { return disposed_; }
    std::size_t Count() const { return items_.size(); }

private:
    bool disposed_ = false;
    std::vector<Subscription> items_;
};

} // namespace engine
