#pragma once

#include "engine/ui/RectMask2D.h"

namespace engine {

// A mask by its object's graphic. Clipping follows the rectangle; the
// graphic itself shows only when showMaskGraphic is set.
class Mask : public RectMask2D {
public:
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

private:
    bool showMaskGraphic_ = true;
};

} // namespace engine
