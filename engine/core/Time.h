#pragma once

#include "engine/util/FrameTime.h"

#include <cstdint>

namespace engine {

// The times of the current frame. Only the frame loop moves them (from its
// time source, or a test's chosen delta); nothing else reads a clock.
class Time {
public:
    static const FrameTime& Current();

    static float DeltaTime() { return Current().deltaTime; }
    static float UnscaledDeltaTime() { return Current().unscaledDeltaTime; }
    static float TimeScale() { return Current().timeScale; }
    static float FixedDeltaTime() { return Current().fixedDeltaTime; }
    // Game seconds since start (scaled) and real seconds since start.
    static double Now() { return Current().time; }
    static double UnscaledNow() { return Current().unscaledTime; }
    static std::int64_t FrameCount() { return Current().frameCount; }

    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float seconds);

    // Used by the frame loop.
    static void BeginFrame(float unscaledDelta);
    static void SetDeltaTime(float deltaTime);
    static void Reset();
};

} // namespace engine
