/*
 * Builds, chains and inverts 2D transforms, each result a new matrix that leaves its operands
 * unchanged.
 */
#include "engine/core/Affine2D.h"

#include <cmath>
#include <numbers>

namespace engine {

Affine2D Affine2D::FromTRS(Vector2 translation, float rotationDegrees, Vector2 scale) {
    const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    Affine2D m;
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = translation.x;
    m.ty = translation.y;
    return m;
}

// Applies o first, then this, so a parent's matrix goes on the left of its child's.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    Affine2D m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

Affine2D Affine2D::Inverse() const {
    const float det = a * d - b * c;
    // A zero scale on either axis lands here, as the division below would fail.
    if (det == 0.0f) {
        return Identity();
    }
    const float inv = 1.0f / det;
    Affine2D m;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    // Uses the already inverted m.a to m.d: scale 2 with tx 10 gives m.a 0.5 and m.tx -5, taking
    // 10 back to 0.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

} // namespace engine
