#pragma once

#include "engine/render/ScreenPoint.h"
#include "engine/render/ScreenRect.h"

namespace engine {

// An affine map from a drawable's local y-down space to screen pixels:
// screen = [a c; b d] * local + (tx, ty). The UI builds one per graphic from
// its rectangle's world corners.
struct ScreenTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr ScreenTransform Identity() { return {}; }
    static constexpr ScreenTransform Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    // Rotation by degrees (clockwise on screen) about a screen point.
    static ScreenTransform RotationAbout(float degrees, ScreenPoint centre);
    // The map that sends the local rectangle onto the parallelogram given by
    // three of its screen corners (top-left, top-right, bottom-left).
    static ScreenTransform MapRect(const ScreenRect& local, ScreenPoint topLeft, ScreenPoint topRight,
                                   ScreenPoint bottomLeft);

    constexpr ScreenPoint Apply(ScreenPoint p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // this * o: o is applied first.
    constexpr ScreenTransform operator*(const ScreenTransform& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // True when it only moves and scales (no rotation or shear).
    constexpr bool IsAxisAligned() const { return b == 0.0f && c == 0.0f && a > 0.0f && d > 0.0f; }
};

} // namespace engine
