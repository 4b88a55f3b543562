#pragma once

#include "engine/render/PixelRect.h"

namespace engine {

class Image;
class Mask;

// A sprite-shaped mask above a draw item, with the rect clip its own image
// is drawn under (its coverage is drawn the same way).
struct UIShapeMask {
    const Mask* mask = nullptr;
    Image* image = nullptr;
    bool clipped = false;
    PixelRect clip;
};

} // namespace engine
