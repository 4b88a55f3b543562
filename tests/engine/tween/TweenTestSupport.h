#pragma once

#include "engine/tween/TweenManager.h"

#include <string>
#include <vector>

namespace engine::test {

inline FrameTime Frame(float dt, float scale = 1.0f) {
    FrameTime time;
    time.timeScale = scale;
    time.deltaTime = dt * scale;
    time.unscaledDeltaTime = dt;
    return time;
}

inline void Step(TweenManager& manager, int frames, float dt, float scale = 1.0f) {
    for (int i = 0; i < frames; ++i)
        manager.Update(Frame(dt, scale));
}

// A float field with the getter and setter a tween needs; it owns the
// tweens made for it.
struct Field {
    float value = 0.0f;
    int writes = 0;
    Lifetime lifetime;
    LifetimeToken Token() const { return lifetime.Token(); }
    std::function<float()> Get() {
        return [this] { return value; };
    }
    std::function<void(const float&)> Set() {
        return [this](const float& v) {
            value = v;
            ++writes;
        };
    }
};

// A small colour-like type with its own Lerp and no arithmetic.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
    static Rgba Lerp(const Rgba& x, const Rgba& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
};

} // namespace engine::test
