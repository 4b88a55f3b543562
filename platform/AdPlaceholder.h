#pragma once

#include "platform/AdFormat.h"

#include <string>

namespace platform {

// What the desktop ads service puts on screen for one ad, in pixels with the
// origin at the top left.
struct AdPlaceholder {
    struct Rect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;

        bool Contains(float px, float py) const {
            return px >= x && py >= y && px < x + width && py < y + height;
        }
        bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }
        bool operator==(const Rect&) const = default;
    };

    int handle = 0;
    AdFormat format = AdFormat::Banner;
    Rect area;
    // Full-screen ads only.
    Rect closeButton;
    std::string label;
    // Rewarded video: whole seconds left, 0 once the reward is earned.
    int secondsLeft = 0;
    // Rewarded video: share of the countdown run, 0 to 1.
    float progress = 0.0f;
    bool rewardEarned = false;

    bool operator==(const AdPlaceholder&) const = default;
};

} // namespace platform
