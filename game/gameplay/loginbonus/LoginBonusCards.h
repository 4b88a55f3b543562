#pragma once

#include "game/gameplay/loginbonus/LoginBonusCard.h"

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace game {

// The day's six cards: two worth two items and four worth one, shuffled
// into a new order each new day and kept in the player file until the day's
// bonus is finished.
class LoginBonusCards {
public:
    static constexpr int kCount = 6;
    using Order = std::array<LoginBonusCard, kCount>;

    // The six cards before shuffling.
    static Order Defaults();
    // A uniform shuffle of the six.
    static Order NewOrder(std::mt19937& random);
    // [{"Candy":2},{"HintGlasses":1},...] as the player file keeps it.
    static std::string ToText(const Order& order);
    // The saved order, or nothing when it is not six cards of known items
    // with a count of at least one.
    static std::optional<Order> FromText(const std::string& text);
};

} // namespace game
