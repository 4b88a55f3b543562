#pragma once

#include "platform/Store.h"

#include <string>
#include <vector>

namespace platform {

// The recording store of tests: answers each purchase with the chosen
// result, or holds it until the test answers.
class FakeStore : public Store {
public:
    enum class Policy { Approve, Decline, Hold };

    struct Call {
        std::string productId;
        std::string priceText;
    };

    void Purchase(const std::string& productId, const std::string& priceText, Done done) override;

    void SetPolicy(Policy policy) { policy_ = policy; }
    // Answers the oldest held purchase; false when none is held.
    bool Answer(StoreResult result);
    std::size_t HeldCount() const { return held_.size(); }
    const std::vector<Call>& Calls() const { return calls_; }

private:
    Policy policy_ = Policy::Approve;
    std::vector<Call> calls_;
    std::vector<Done> held_;
};

} // namespace platform
