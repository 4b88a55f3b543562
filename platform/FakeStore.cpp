/*
 * Logs each purchase, then answers inside Purchase or queues the callback for Answer, which
 * releases the oldest first.
 */
#include "platform/FakeStore.h"

namespace platform {

void FakeStore::Purchase(const std::string& productId, const std::string& priceText, Done done) {
    calls_.push_back({productId, priceText});
    switch (policy_) {
    case Policy::Approve:
        if (done) {
            done(StoreResult::Approved);
        }
        break;
    case Policy::Decline:
        if (done) {
            done(StoreResult::Declined);
        }
        break;
    case Policy::Hold:
        // An empty callback is held too and uses up one Answer.
        held_.push_back(std::move(done));
        break;
    }
}

bool FakeStore::Answer(StoreResult result) {
    if (held_.empty()) {
        return false;
    }
    // Taken off the list before it runs, so the callback may itself call Purchase or Answer.
    Done done = std::move(held_.front());
    held_.erase(held_.begin());
    if (done) {
        done(result);
    }
    return true;
}

} // namespace platform
