/*
 * Holds the one FrameTime that the getters read; BeginFrame advances it once per frame.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

FrameTime& State() {
    static FrameTime time;
    return time;
}

} // namespace

const FrameTime& Time::Current() {
    return State();
}

void Time::SetTimeScale(float scale) {
    State().timeScale = std::max(0.0f, scale);
}

void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) {
        State().fixedDeltaTime = seconds;
    }
}

void Time::BeginFrame(float unscaledDelta) {
    FrameTime& t = State();
    // A negative delta counts as zero, so time never runs back. With 0.02 s and a scale of 0.5,
    // time gains 0.01 and unscaledTime 0.02.
    const float dt = std::max(0.0f, unscaledDelta);
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    t.unscaledTime += dt;
    t.time += t.deltaTime;
    ++t.frameCount;
}

void Time::SetDeltaTime(float deltaTime) {
    State().deltaTime = deltaTime;
}

void Time::Reset() {
    State() = FrameTime{};
}

} // namespace engine
