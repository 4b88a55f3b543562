#pragma once

#include "platform/AdPlaceholder.h"

namespace platform {

// Draws the desktop ads' placeholders; the app supplies one over its renderer.
class AdOverlayDrawer {
public:
    virtual ~AdOverlayDrawer() = default;
    virtual void Draw(const AdPlaceholder& placeholder) = 0;
};

} // namespace platform
