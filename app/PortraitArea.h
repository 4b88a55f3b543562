#pragma once

#include "engine/render/PixelRect.h"

namespace app {

// Where the portrait game sits in a window of any size: the whole window
// while its shape is one a phone has (from 9:16 to 9:21), otherwise the
// largest such rectangle, centred, with bars on the sides (a window too
// wide) or above and below (too tall). The game is scaled to fit, never
// stretched or laid out in a shape it was not made for.
class PortraitArea {
public:
    // Height over width, the widest and the tallest phone screens.
    static constexpr double kWidestAspect = 16.0 / 9.0;
    static constexpr double kTallestAspect = 21.0 / 9.0;

    static engine::PixelRect Fit(int width, int height);
};

} // namespace app
