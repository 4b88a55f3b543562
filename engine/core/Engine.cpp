/*
 * Runs the frame loop and holds the engine-wide state behind it: hooks, pause, quit and actions
 * put off to the end of a frame. Run works out a frame time and calls Step, which takes the world,
 * the coroutine scheduler and the hooks through a fixed order of phases. Calls made from inside a
 * frame are recorded as flags, ids or queue entries, which the loops pick up at points where the
 * lists may change. Reset brings the run state back to its start but keeps the registered hooks.
 */
#include "engine/core/Engine.h"

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/util/Log.h"

#include <array>
#include <chrono>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Relies on Destroy being the last FramePhase value, as the phases index the hooks array.
constexpr int kPhaseCount = static_cast<int>(FramePhase::Destroy) + 1;
// Bounds the catch-up work of one slow frame, which would otherwise make the next frame slower
// still.
constexpr int kMaxFixedStepsPerFrame = 8;

struct HookEntry {
    FrameHookId id;
    Engine::Hook hook;
};

struct EngineState {
    std::array<std::vector<HookEntry>, kPhaseCount> hooks;
    std::vector<std::pair<FrameHookId, std::function<void()>>> resetHooks;
    std::vector<std::pair<Owner, std::function<void()>>> endOfFrame;
    // Shared by frame hooks and reset hooks. It is raised before use, so 0 is never handed out and
    // can mark a removed hook.
    FrameHookId lastId = 0;
    // Number of RunHooks calls in progress; entries are only erased when it is 0.
    int running = 0;
    bool inFrame = false;
    bool paused = false;
    std::optional<float> fixedDelta; // a run's fixed frame time, changed while it runs
    bool quitRequested = false;
    bool quitNotified = false;
    int exitCode = 0;
    double fixedAccumulator = 0.0;
    Event<bool> pause;
    Event<> quit;
};

EngineState& State() {
    static EngineState state;
    return state;
}

void RunHooks(FramePhase phase) {
    EngineState& s = State();
    auto& list = s.hooks[static_cast<int>(phase)];
    ++s.running;
    // Hooks added during the run wait for the next one. The list is read by index and the hook is
    // copied, because adding a hook can reallocate the vector.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (list[i].id == 0) {
            continue;
        }
        Engine::Hook hook = list[i].hook; // the hook may remove itself
        try {
            hook(Time::Current());
        } catch (const std::exception& e) {
            Log::Error(std::string("Frame hook threw: ") + e.what());
        } catch (...) {
            Log::Error("Frame hook threw an unknown exception");
        }
    }
    // Removals made during the run left entries with id 0. All phases are swept, since a hook may
    // remove one from another phase.
    if (--s.running == 0) {
        for (auto& l : s.hooks) {
            std::erase_if(l, [](const HookEntry& e) { return e.id == 0; });
        }
    }
}

// Splits the frame time into equal steps and carries the rest over: with a step of 0.02, a frame
// of 0.05 runs two steps and leaves about 0.01 for the next frame.
void RunFixedSteps() {
    EngineState& s = State();
    const float step = Time::FixedDeltaTime();
    const float frameDelta = Time::DeltaTime();
    s.fixedAccumulator += frameDelta;
    int steps = 0;
    // The small tolerance keeps rounding from putting off a step that is due.
    while (s.fixedAccumulator + 1e-7 >= step && steps < kMaxFixedStepsPerFrame) {
        s.fixedAccumulator -= step;
        ++steps;
        // Code run within a step reads the step length as its delta time; the frame's own value is
        // put back after the loop.
        Time::SetDeltaTime(step);
        CoroutineScheduler::Get().BeginFixedStep();
        World::Get().RunFixedUpdates();
        RunHooks(FramePhase::Fixed);
        CoroutineScheduler::Get().RunFixedStep();
    }
    if (steps == kMaxFixedStepsPerFrame) {
        s.fixedAccumulator = 0.0; // drop what a stalled frame could not catch up
    }
    Time::SetDeltaTime(frameDelta);
}

void RunEndOfFrameActions() {
    EngineState& s = State();
    // An action may queue further ones. The queue is moved out before the loop, so they land in a
    // fresh list and run in the next pass of the same frame.
    while (!s.endOfFrame.empty()) {
        auto actions = std::move(s.endOfFrame);
        s.endOfFrame.clear();
        for (auto& [owner, action] : actions) {
            if (!owner.IsAlive()) {
                continue; // destroyed earlier in this frame
            }
            try {
                action();
            } catch (const std::exception& e) {
                Log::Error("End-of-frame action of " + owner.Describe() + " threw: " + e.what());
            } catch (...) {
                Log::Error("End-of-frame action of " + owner.Describe() + " threw an unknown exception");
            }
        }
        // Flushed after each pass, so the next one sees the objects destroyed by this one as gone.
        World::Get().FlushDestroys();
    }
}

// Marks the engine as inside a frame for as long as it lives, so a frame
// left by an exception does not leave the mark set (and every later step
// ignored).
class FrameMark {
public:
    FrameMark() { State().inFrame = true; }
    ~FrameMark() { State().inFrame = false; }
    FrameMark(const FrameMark&) = delete;
    FrameMark& operator=(const FrameMark&) = delete;
};

} // namespace

FrameHookId Engine::AddFrameHook(FramePhase phase, Hook hook) {
    EngineState& s = State();
    const FrameHookId id = ++s.lastId;
    s.hooks[static_cast<int>(phase)].push_back({id, std::move(hook)});
    return id;
}

void Engine::RemoveFrameHook(FrameHookId id) {
    if (id == 0) {
        return;
    }
    EngineState& s = State();
    for (auto& list : s.hooks) {
        for (auto& e : list) {
            if (e.id == id) {
                // Only marked here, since RunHooks may be walking the list; it skips such entries
                // and erases them when it finishes.
                e.id = 0;
            }
        }
        if (s.running == 0) {
            std::erase_if(list, [](const HookEntry& e) { return e.id == 0; });
        }
    }
}

// Every phase guards its own callbacks; the handler below is the last resort
// for anything else, so no exception leaves a frame.
void Engine::Step(float deltaSeconds) try {
    EngineState& s = State();
    // A nested step would restart the frame time and phases in the middle of the outer frame.
    if (s.inFrame) {
        Log::Error("Engine::Step called from inside a frame; ignored");
        return;
    }
    const FrameMark mark;
    World& world = World::Get();
    CoroutineScheduler& tasks = CoroutineScheduler::Get();

    Time::BeginFrame(deltaSeconds);
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::Timers);
    tasks.RunTimers();
    world.RunStarts(); // Start comes before a new component's first FixedUpdate too
    RunFixedSteps();
    // Run again for components created during the fixed steps, so their Start still precedes their
    // first Update.
    world.RunStarts();
    world.RunUpdates();
    RunHooks(FramePhase::Update);
    world.RunLateUpdates();
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Tweens);
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Render);
    tasks.RunEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    world.FlushDestroys();
    RunHooks(FramePhase::Destroy);
    // Takes care of what the Destroy hooks themselves destroyed, before pending scene work begins.
    world.FlushDestroys();
    SceneManager::ProcessPending();
    RunEndOfFrameActions();
} catch (const std::exception& e) {
    Log::Error(std::string("A frame was cut short by an exception: ") + e.what());
} catch (...) {
    Log::Error("A frame was cut short by an unknown exception");
}

int Engine::Run(const RunOptions& options) {
    EngineState& s = State();
    std::function<double()> clock = options.clock;
    if (!clock) {
        clock = [] {
            using namespace std::chrono;
            return duration<double>(steady_clock::now().time_since_epoch()).count();
        };
    }
    std::function<void(double)> sleep = options.sleep;
    if (!sleep) {
        sleep = [](double seconds) {
            if (seconds > 0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            }
        };
    }
    // At 60 frames per second the budget is about 0.0167 seconds; 0 means no limit and no
    // sleeping.
    const double frameBudget = options.targetFps > 0 ? 1.0 / options.targetFps : 0.0;
    std::int64_t frames = 0;
    double elapsed = 0.0;
    double last = clock();
    bool first = true;
    while (!s.quitRequested) {
        if (options.maxFrames && frames >= *options.maxFrames) {
            break;
        }
        if (options.maxSeconds && elapsed + 1e-9 >= *options.maxSeconds) {
            break;
        }
        float dt = 0.0f;
        const double frameStart = clock();
        if (options.fixedDelta) {
            // A value from SetFixedDelta overrides the option, but only in a run that was started
            // with a fixed frame time.
            dt = s.fixedDelta.value_or(*options.fixedDelta);
        } else {
            // The first frame has no predecessor to measure from, so it takes the budget. Later
            // ones are limited to 0..maxDeltaTime, so a long stall does not become one huge step.
            dt = first ? static_cast<float>(frameBudget) : static_cast<float>(frameStart - last);
            dt = std::min(std::max(dt, 0.0f), options.maxDeltaTime);
        }
        // Updated before the pause check, so the time spent paused does not show up in the first
        // frame after the resume.
        last = frameStart;
        first = false;
        // Paused rounds count towards neither maxFrames nor maxSeconds. Runs with a fixed frame
        // time go on stepping while paused.
        if (s.paused && !options.fixedDelta) {
            // While paused only the input hooks run, to notice the resume.
            RunHooks(FramePhase::Input);
            sleep(frameBudget > 0 ? frameBudget : 0.016);
            continue;
        }
        Step(dt);
        ++frames;
        elapsed += dt;
        if (!options.fixedDelta && frameBudget > 0) {
            // Sleeps for what the frame left of its budget; the default sleep ignores a negative
            // rest.
            sleep(frameBudget - (clock() - frameStart));
        }
    }
    NotifyQuit();
    return s.exitCode;
}

bool Engine::InFrame() {
    return State().inFrame;
}

void Engine::AtEndOfFrame(Owner owner, std::function<void()> action) {
    // Outside a frame there is no end to wait for, so the action runs at once and its exceptions
    // reach the caller.
    if (!State().inFrame) {
        if (owner.IsAlive()) {
            action();
        }
        return;
    }
    State().endOfFrame.emplace_back(std::move(owner), std::move(action));
}

void Engine::SetFixedDelta(float seconds) {
    // Zero and negative values are ignored and the previous setting stays.
    if (seconds > 0.0f) {
        State().fixedDelta = seconds;
    }
}

void Engine::SetPaused(bool paused) {
    EngineState& s = State();
    if (s.paused == paused) {
        return;
    }
    // Set before the notifications, so handlers that ask IsPaused get the new state.
    s.paused = paused;
    World::Get().BroadcastPause(paused);
    s.pause.Raise(paused);
}

bool Engine::IsPaused() {
    return State().paused;
}
Event<bool>& Engine::ApplicationPause() {
    return State().pause;
}
Event<>& Engine::ApplicationQuit() {
    return State().quit;
}

void Engine::RequestQuit(int exitCode) {
    EngineState& s = State();
    // The first request decides the code: after RequestQuit(2), RequestQuit(0) still exits with 2.
    // The current frame is finished first, as Run checks the flag between frames.
    if (!s.quitRequested) {
        s.exitCode = exitCode;
    }
    s.quitRequested = true;
}

bool Engine::QuitRequested() {
    return State().quitRequested;
}
int Engine::ExitCode() {
    return State().exitCode;
}

void Engine::NotifyQuit() {
    EngineState& s = State();
    if (s.quitNotified) {
        return;
    }
    // Set before the handlers run, so a handler calling NotifyQuit again has no effect.
    s.quitNotified = true;
    World::Get().BroadcastQuit();
    s.quit.Raise();
}

void Engine::Reset() {
    EngineState& s = State();
    World& world = World::Get();
    SingletonRegistry::ResetAll();
    world.DestroyRoots([](const GameObject&) { return false; });
    world.FlushDestroys();
    // Comes after the objects are destroyed, so tasks started by their clean-up, or without an
    // owner, are dropped too.
    CoroutineScheduler::Get().Clear();
    SceneManager::Reset();
    s.endOfFrame.clear();
    s.paused = false;
    s.fixedDelta.reset();
    s.quitRequested = false;
    s.quitNotified = false;
    s.exitCode = 0;
    s.fixedAccumulator = 0.0;
    s.pause.Clear();
    s.quit.Clear();
    Time::Reset();
    // A copy, so a hook can add or remove reset hooks while the loop runs.
    auto hooks = s.resetHooks;
    for (auto& [id, hook] : hooks) {
        hook();
    }
}

FrameHookId Engine::AddResetHook(std::function<void()> hook) {
    EngineState& s = State();
    const FrameHookId id = ++s.lastId;
    s.resetHooks.emplace_back(id, std::move(hook));
    return id;
}

void Engine::RemoveResetHook(FrameHookId id) {
    std::erase_if(State().resetHooks, [id](const auto& e) { return e.first == id; });
}

} // namespace engine
