#pragma once

#include "engine/tween/Tween.h"

namespace engine {

class GameObject;

// Shakes an object's local position around where it stands: vibrato
// swings over the duration, each of strength (local units) along a line
// that turns by up to randomness degrees per swing (0: back and forth on
// one line), easing back to the start at the end. fadeOut shrinks the
// swings towards the end. Owned by the object (found by it); a duration of
// 0 ends at once on the next update.
Tween TweenShakePosition(GameObject* object, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut);

// The offset of such a shake at progress t (0..1); the same for every run
// with the same settings (tests, and the tween above).
struct ShakePath {
    float strength = 0;
    int vibrato = 0;
    float randomness = 0;
    bool fadeOut = false;
    float OffsetX(float t) const;
    float OffsetY(float t) const;

private:
    void Point(int index, float& x, float& y) const;
    // The point at t in [0, 1], between the two corners around it.
    void Offset(float t, float& x, float& y) const;
};

} // namespace engine
