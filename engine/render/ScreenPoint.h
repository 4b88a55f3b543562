#pragma once

namespace engine {

// A point in screen pixels: origin at the top-left, y grows downwards.
struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;

    constexpr bool operator==(const ScreenPoint&) const = default;
};

} // namespace engine
