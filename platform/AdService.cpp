/*
 * Queues ad events and tasks under a lock and runs them on the thread that calls Pump, finding
 * each event's listener by its handle. The lock guards the queue and the listener map but is not
 * held while a task or listener runs, so either may post events or add and forget handles.
 */
#include "platform/AdService.h"

namespace platform {

const char* ToString(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "Banner";
    case AdFormat::Rectangle:
        return "Rectangle";
    case AdFormat::Interstitial:
        return "Interstitial";
    case AdFormat::Rewarded:
        return "Rewarded";
    }
    return "";
}

const char* ToString(AdEvent::Type type) {
    switch (type) {
    case AdEvent::Type::Loaded:
        return "Loaded";
    case AdEvent::Type::FailedToLoad:
        return "FailedToLoad";
    case AdEvent::Type::Opened:
        return "Opened";
    case AdEvent::Type::FailedToShow:
        return "FailedToShow";
    case AdEvent::Type::Impression:
        return "Impression";
    case AdEvent::Type::Clicked:
        return "Clicked";
    case AdEvent::Type::Paid:
        return "Paid";
    case AdEvent::Type::Rewarded:
        return "Rewarded";
    case AdEvent::Type::Closed:
        return "Closed";
    }
    return "";
}

void AdService::Pump(float unscaledDeltaTime) {
    // Runs before the queue is taken, so whatever it posts still goes out in this pump.
    Advance(unscaledDeltaTime);
    // Only what was queued before this call runs now; handlers that post
    // more (a reload after a close) are raised at the next pump.
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& task : batch) {
        task();
    }
}

void AdService::Post(AdHandle ad, AdEvent event) {
    PostTask([this, ad, event = std::move(event)] { Deliver(ad, event); });
}

void AdService::Deliver(AdHandle ad, const AdEvent& event) {
    AdListener listener;
    {
        std::lock_guard lock(mutex_);
        auto found = listeners_.find(ad);
        // The listener is looked up at delivery, not when posting, so events still queued for a
        // forgotten handle are dropped.
        if (found == listeners_.end()) {
            return;
        }
        // Copied out so that a listener can forget its own handle without destroying the function
        // being run.
        listener = found->second;
    }
    if (listener) {
        listener(event);
    }
}

void AdService::PostTask(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
}

AdHandle AdService::NewHandle(AdListener listener) {
    std::lock_guard lock(mutex_);
    // Numbers only count up, so a late event for a forgotten ad cannot reach a newer one.
    const AdHandle handle = nextHandle_++;
    listeners_[handle] = std::move(listener);
    return handle;
}

void AdService::ForgetHandle(AdHandle ad) {
    std::lock_guard lock(mutex_);
    listeners_.erase(ad);
}

bool AdService::IsLive(AdHandle ad) const {
    std::lock_guard lock(mutex_);
    // An ad registered with an empty listener counts as live too, until ForgetHandle.
    return listeners_.count(ad) != 0;
}

} // namespace platform
