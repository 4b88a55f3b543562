#include "engine/tween/ShakeTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// The line of the first swing: a little off the horizontal reads as a jolt.
constexpr float kFirstAngleDegrees = 20.0f;

} // namespace

// Swing k (1..vibrato) ends at a point on alternating sides; point 0 and
// point vibrato + 1 are the start.
void ShakePath::Point(int index, float& x, float& y) const {
    x = y = 0;
    if (index <= 0 || index > vibrato) {
        return;
    }
    // Deterministic turns: the sign pattern of a small hash stands in for chance.
    const float turn = randomness * std::sin(static_cast<float>(index) * 12.9898f);
    const float angle = (kFirstAngleDegrees + turn) * kPi / 180.0f;
    const float side = (index % 2 == 1) ? 1.0f : -1.0f;
    float reach = strength;
    if (fadeOut) {
        reach *= 1.0f - static_cast<float>(index - 1) / static_cast<float>(vibrato);
    }
    x = side * reach * std::cos(angle);
    y = side * reach * std::sin(angle);
}

void ShakePath::Offset(float t, float& x, float& y) const {
    x = 0;
    y = 0;
    if (vibrato <= 0) {
        return;
    }
    const float segments = static_cast<float>(vibrato + 1);
    const float at = std::clamp(t, 0.0f, 1.0f) * segments;
    const int k = std::min(static_cast<int>(at), vibrato);
    float x0, y0, x1, y1;
    Point(k, x0, y0);
    Point(k + 1, x1, y1);
    const float along = at - static_cast<float>(k);
    x = x0 + (x1 - x0) * along;
    y = y0 + (y1 - y0) * along;
}

float ShakePath::OffsetX(float t) const {
    float x, y;
    Offset(t, x, y);
    return x;
}

float ShakePath::OffsetY(float t) const {
    float x, y;
    Offset(t, x, y);
    return y;
}

Tween TweenShakePosition(GameObject* object, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
    if (!object) {
        return Tween();
    }
    const Vector2 start = object->GetTransform().LocalPosition();
    const ShakePath path{strength, vibrato, randomness, fadeOut};
    return TweenManager::Default()
        .Float(*object, 0.0f, 1.0f, duration,
               [object, start, path](float t) {
                   object->GetTransform().SetLocalPosition(
                       {start.x + path.OffsetX(t), start.y + path.OffsetY(t)});
               })
        .SetEase(Ease::Linear);
}

} // namespace engine
