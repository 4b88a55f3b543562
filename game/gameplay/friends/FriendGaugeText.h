#pragma once

#include <optional>
#include <string>

namespace game {

// The best love gauge of a friends row as "NN%". Gauges are kept to three
// decimals, so the per-mille count is rounded first: a stored 0.29 (just
// below 0.29 in binary) shows 29 %, not 28 %.
struct FriendGaugeText {
    // Whole percent, truncated; nothing for a gauge of 0 or less (the row
    // keeps its template text).
    static std::optional<int> Percent(float gauge);
    static std::optional<std::string> Text(float gauge);
};

} // namespace game
