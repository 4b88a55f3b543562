/*
 * Keeps subscriptions in a list and disposes them together, marking the bag disposed before
 * emptying it.
 */
#include "engine/reactive/CompositeDisposable.h"

#include <utility>

namespace engine {

CompositeDisposable::~CompositeDisposable() {
    Dispose();
}

void CompositeDisposable::Add(const Subscription& subscription) {
    if (disposed_) {
        Subscription(subscription).Dispose();
        return;
    }
    items_.push_back(subscription);
}

void CompositeDisposable::Clear() {
    // The list is detached first, so an Add during disposal cannot disturb the loop.
    auto items = std::move(items_);
    items_.clear();
    for (auto& item : items)
        item.Dispose();
}

void CompositeDisposable::Dispose() {
    if (disposed_)
        return;
    disposed_ = true;
    Clear();
}

} // namespace engine
