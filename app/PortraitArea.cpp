/*
 * Turns a window size into the rectangle the game is drawn in, shrinking just the side that is too
 * long.
 */
#include "app/PortraitArea.h"

#include <algorithm>
#include <cmath>

namespace app {

engine::PixelRect PortraitArea::Fit(int width, int height) {
    if (width <= 0 || height <= 0) {
        return {0, 0, std::max(width, 0), std::max(height, 0)};
    }
    const double aspect = static_cast<double>(height) / width;
    if (aspect < kWidestAspect) {
        // A 1600x900 window gives 900 / 1.778 = 506.25, so w is 506 and x is 547.
        const int w = std::max(1, static_cast<int>(std::lround(height / kWidestAspect)));
        return {(width - w) / 2, 0, w, height};
    }
    if (aspect > kTallestAspect) {
        const int h = std::max(1, static_cast<int>(std::lround(width * kTallestAspect)));
        return {0, (height - h) / 2, width, h};
    }
    return {0, 0, width, height};
}

} // namespace app
