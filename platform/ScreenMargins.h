#pragma once

namespace platform {

// Distances in screen pixels from each screen edge to a web view's edges.
struct ScreenMargins {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    bool operator==(const ScreenMargins&) const = default;
};

} // namespace platform
