#pragma once

#include "engine/core/SceneChanges.h"
#include "engine/render/ScreenPoint.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

class Image;

// A mask by its object's graphic. Without a sprite, clipping follows the
// rectangle; with one, children show only where the sprite's alpha is at
// least the cut-off. The graphic itself shows only when showMaskGraphic is
// set.
class Mask : public RectMask2D {
public:
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { SceneChanges::Assign(showMaskGraphic_, value); }
    // 0..1; the default lets every pixel with some alpha through.
    float AlphaCutoff() const { return alphaCutoff_; }
    void SetAlphaCutoff(float value) { SceneChanges::Assign(alphaCutoff_, value); }
    // The cut-off as the lowest passing 8-bit alpha (drawing and hit tests agree).
    int AlphaThreshold() const;

    // The enabled image with a sprite that gives this mask its shape, or
    // null when the mask clips to its rectangle only.
    Image* ShapeImage() const;
    // Whether a screen point lies where the shape lets children through
    // (the sprite's alpha, as a simple image, against the cut-off). True
    // everywhere inside the rectangle for a mask without a sprite.
    bool PassesAt(ScreenPoint p) const;

private:
    bool showMaskGraphic_ = true;
    float alphaCutoff_ = 0.001f;
};

} // namespace engine
