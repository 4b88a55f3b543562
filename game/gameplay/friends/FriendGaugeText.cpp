/*
 * Turns a gauge fraction into a whole percentage, with Text adding the sign to what Percent
 * returns.
 */
#include "game/gameplay/friends/FriendGaugeText.h"

#include <cmath>

namespace game {

std::optional<int> FriendGaugeText::Percent(float gauge) {
    // Written as a negation so that NaN is turned away too.
    if (!(gauge > 0.0f)) {
        return std::nullopt;
    }
    const long perMille = std::lround(static_cast<double>(gauge) * 1000.0);
    // Integer division truncates: 0.876 becomes 876, then 87.
    return static_cast<int>(perMille / 10);
}

std::optional<std::string> FriendGaugeText::Text(float gauge) {
    const auto percent = Percent(gauge);
    if (!percent) {
        return std::nullopt;
    }
    return std::to_string(*percent) + "%";
}

} // namespace game
