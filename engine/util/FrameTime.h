#pragma once

#include <cstdint>

namespace engine {

// The times of one frame, as the loop hands them to the engine's layers.
// Scaled values follow the time scale; unscaled ones do not.
struct FrameTime {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    double time = 0.0;
    double unscaledTime = 0.0;
    std::int64_t frameCount = 0;
};

} // namespace engine
