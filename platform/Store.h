#pragma once

#include <functional>
#include <string>

namespace platform {

// The answer of the platform's store to one purchase.
enum class StoreResult { Approved, Declined };

// The platform's store: takes the player's payment for one product of the
// game's catalogue. The answer comes later (on the main thread); the game
// grants the product only for an approved purchase.
class Store {
public:
    using Done = std::function<void(StoreResult)>;
    virtual ~Store() = default;
    // productId names the product in the store; priceText is what the player saw.
    virtual void Purchase(const std::string& productId, const std::string& priceText, Done done) = 0;
};

} // namespace platform
