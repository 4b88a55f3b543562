/*
 * Integer rectangle maths with exclusive right and bottom edges, so a rect at x 0 with w 10
 * contains 9 but not 10.
 */
#pragma once

#include <algorithm>

namespace engine {

// A whole-pixel rectangle, top-left origin: texture regions and clip rects.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr bool IsEmpty() const { return w <= 0 || h <= 0; }
    constexpr bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    constexpr bool operator==(const PixelRect&) const = default;

    static constexpr PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
        const int left = std::max(a.x, b.x);
        const int top = std::max(a.y, b.y);
        const int right = std::min(a.x + a.w, b.x + b.w);
        const int bottom = std::min(a.y + a.h, b.y + b.h);
        // Rects that don't meet get size 0, not a negative one: spans 0..10 and 20..25 give left
        // 20, w 0.
        return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    }
};

} // namespace engine
