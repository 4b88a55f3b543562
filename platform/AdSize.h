#pragma once

namespace platform {

// An ad's size in density-independent units (multiply by the device scale
// for pixels).
struct AdSize {
    int width = 0;
    int height = 0;

    bool operator==(const AdSize&) const = default;
};

} // namespace platform
