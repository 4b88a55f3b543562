#pragma once

namespace engine {

// A rectangle in a y-down pixel space: (x, y) is its top-left corner.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr bool operator==(const ScreenRect&) const = default;
};

} // namespace engine
