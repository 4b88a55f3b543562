/*
 * Builds affine maps from a rotation or from three mapped corners.
 */
#include "engine/render/ScreenTransform.h"

#include <cmath>

namespace engine {

ScreenTransform ScreenTransform::RotationAbout(float degrees, ScreenPoint centre) {
    const float radians = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    const ScreenTransform rotate{cs, sn, -sn, cs, 0, 0};
    // Applied right to left: centre to the origin, rotate, then back.
    return Translation(centre.x, centre.y) * rotate * Translation(-centre.x, -centre.y);
}

ScreenTransform ScreenTransform::MapRect(const ScreenRect& local, ScreenPoint topLeft, ScreenPoint topRight,
                                         ScreenPoint bottomLeft) {
    // A zero side divides by 1 instead, keeping the map finite.
    const float w = local.w != 0.0f ? local.w : 1.0f;
    const float h = local.h != 0.0f ? local.h : 1.0f;
    ScreenTransform t;
    t.a = (topRight.x - topLeft.x) / w;
    t.b = (topRight.y - topLeft.y) / w;
    t.c = (bottomLeft.x - topLeft.x) / h;
    t.d = (bottomLeft.y - topLeft.y) / h;
    // Makes local's corner land on topLeft: with a = 2, c = 0, local.x = 10 and topLeft.x = 0, tx
    // is -20.
    t.tx = topLeft.x - t.a * local.x - t.c * local.y;
    t.ty = topLeft.y - t.b * local.x - t.d * local.y;
    return t;
}

} // namespace engine
