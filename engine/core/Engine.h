#pragma once

#include "engine/core/Event.h"
#include "engine/core/FramePhase.h"
#include "engine/util/FrameTime.h"
#include "engine/util/Owner.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

using FrameHookId = std::uint64_t;

// How Engine::Run drives the loop.
struct RunOptions {
    std::optional<std::int64_t> maxFrames; // --frames
    std::optional<double> maxSeconds;      // --seconds (game-loop seconds)
    std::optional<float> fixedDelta;       // --dt: every frame takes this delta
    // The loop's time source in seconds; the default reads a steady clock.
    std::function<double()> clock;
    // Waits between frames when running on the clock; the default sleeps.
    std::function<void(double seconds)> sleep;
    double targetFps = 60.0;
    float maxDeltaTime = 1.0f / 3.0f;
};

// The frame loop. One frame runs its phases in FramePhase order: input,
// timers and tasks, fixed steps, Start + Update, LateUpdate, tweens, layout,
// render, end-of-frame tasks, deferred destroys and scene loads. The other
// engine layers join through frame hooks.
class Engine {
public:
    using Hook = std::function<void(const FrameTime&)>;

    // Hooks of one phase run in the order they were added.
    static FrameHookId AddFrameHook(FramePhase phase, Hook hook);
    static void RemoveFrameHook(FrameHookId id);

    // Runs exactly one frame with this (unscaled) delta.
    static void Step(float deltaSeconds);
    // Runs frames until a quit request or a limit; returns the exit code.
    static int Run(const RunOptions& options);
    static bool InFrame();
    // Runs once the current frame's destroys are done (at once outside a
    // frame), unless its owner has ended by then.
    static void AtEndOfFrame(Owner owner, std::function<void()> action);

    // A run with a fixed frame time (--dt) takes this one from the next
    // frame on; a run on the clock ignores it. Scripted plays change their
    // pace with it (game hours at one second a frame, then a story's taps).
    static void SetFixedDelta(float seconds);

    // Application lifecycle: focus lost / minimised and back, quit.
    static void SetPaused(bool paused);
    static bool IsPaused();
    static Event<bool>& ApplicationPause();
    static Event<>& ApplicationQuit();
    static void RequestQuit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();
    // Delivers OnApplicationQuit once to components and listeners.
    static void NotifyQuit();

    // Ends every object, task, singleton and scene load and zeroes the time
    // (tests). Frame hooks stay; layers clear their own state in reset hooks.
    static void Reset();
    static FrameHookId AddResetHook(std::function<void()> hook);
    static void RemoveResetHook(FrameHookId id);
};

} // namespace engine
