#pragma once

namespace engine {

// The phases of one frame, in the order the loop runs them.
enum class FramePhase {
    Input,  // events from the window and the script driver
    Timers, // timers, intervals and stepwise tasks
    Fixed,  // fixed-step updates (once per fixed step, possibly zero times)
    Update, // Start of new components, then Update
    LateUpdate,
    Tweens,
    Layout, // UI layout from dirty flags
    Render,
    EndOfFrame, // tasks waiting for the end of the frame
    Destroy,    // deferred destroys and pending scene loads
};

} // namespace engine
