#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// A 2D affine matrix [a c tx; b d ty] mapping local points to the parent's
// (or world) space: translation, rotation and scale composed.
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine2D Identity() { return {}; }
    // Scale first, then rotate (degrees, counter-clockwise), then translate.
    static Affine2D FromTRS(Vector2 translation, float rotationDegrees, Vector2 scale);

    Affine2D operator*(const Affine2D& o) const;
    Vector2 TransformPoint(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 TransformVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D Inverse() const;
};

} // namespace engine
