/*
 * Drives coroutines as tasks, each a stack of nested coroutines with the wait that its top one
 * last yielded. Start runs a task to its first wait; later RunPhase checks the owner, asks Ready
 * whether the wait is over and lets Advance resume the stack. Stopping only marks a task while its
 * code is on the call stack, and entries leave the list in Compact, once no call that may be
 * walking it is active. BeginFixedStep has to come before the RunFixedStep of the same step,
 * because fixed waits compare step numbers.
 */
#include "engine/core/CoroutineScheduler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <exception>

namespace engine {

struct CoroutineScheduler::Task {
    CoroutineId id = 0;
    Component* owner = nullptr;
    // Tells whether owner still exists; it is checked before the raw pointer is followed.
    LifetimeToken token;
    std::vector<Coroutine> stack; // the running coroutine and the ones it waits for
    YieldInstruction wait;
    std::int64_t yieldFrame = 0;
    std::int64_t yieldFixedStep = 0;
    bool yieldedAtEndOfFrame = false;
    double resumeAt = 0.0;
    // True while Advance is inside this task, when its coroutine frames must not be destroyed.
    bool running = false;
    bool stopped = false;
};

namespace {
// Absorbs rounding in summed frame times, so a wait does not slip by a whole frame: with resumeAt
// 0.3, a time of 0.2999995 already counts.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

std::string CoroutineScheduler::Where(const Task& task) {
    return task.owner && IsAlive(task.token) ? task.owner->GetGameObject()->Path() : "?";
}

CoroutineScheduler& CoroutineScheduler::Get() {
    static CoroutineScheduler scheduler;
    return scheduler;
}

CoroutineId CoroutineScheduler::Start(Component* owner, Coroutine routine) {
    if (!routine.Valid()) {
        return 0;
    }
    auto task = std::make_unique<Task>();
    task->id = ++lastId_;
    task->owner = owner;
    // A task without an owner gets an empty token and runs until it ends or is stopped.
    task->token = owner ? owner->Token() : LifetimeToken{};
    task->stack.push_back(std::move(routine));
    Task* raw = task.get();
    tasks_.push_back(std::move(task));
    // A task may start another from inside Advance or RunPhase. The depth count leaves the
    // clean-up to the outermost call, so the loops above it keep valid indexes and tasks.
    ++depth_;
    Advance(*raw); // runs to its first yield at once
    --depth_;
    // Read before Compact, which frees the task if it finished without waiting.
    const CoroutineId id = raw->id;
    if (depth_ == 0) {
        Compact();
    }
    return id;
}

void CoroutineScheduler::Kill(Task& task) {
    task.stopped = true;
    // A running coroutine cannot be destroyed from within itself, so Advance clears the stack once
    // control is back.
    if (!task.running) {
        task.stack.clear(); // destroy the frames now, while their owner still exists
    }
}

void CoroutineScheduler::Stop(CoroutineId id) {
    for (auto& t : tasks_) {
        if (t->id == id && !t->stopped) {
            Kill(*t);
        }
    }
}

void CoroutineScheduler::StopAll(const Component* owner) {
    for (auto& t : tasks_) {
        if (t->owner == owner && !t->stopped) {
            Kill(*t);
        }
    }
}

bool CoroutineScheduler::IsRunning(CoroutineId id) const {
    for (const auto& t : tasks_) {
        if (t->id == id) {
            return !t->stopped;
        }
    }
    return false;
}

std::size_t CoroutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->stopped; }));
}

void CoroutineScheduler::Clear() {
    for (auto& t : tasks_) {
        Kill(*t);
    }
    // Inside a running phase the stopped tasks stay listed until the outermost call compacts.
    if (depth_ == 0) {
        tasks_.clear();
    }
}

bool CoroutineScheduler::OwnerValid(const Task& task) const {
    if (!task.owner) {
        return true;
    }
    // The order matters: the owner is only dereferenced after its token has shown that it exists.
    if (task.token.expired() || task.owner->IsDestroying()) {
        return false;
    }
    const GameObject* object = task.owner->GetGameObject();
    return object && object->ActiveInHierarchy();
}

void CoroutineScheduler::SetWait(Task& task, const YieldInstruction& wait) {
    const FrameTime& now = Time::Current();
    task.wait = wait;
    task.yieldFrame = now.frameCount;
    task.yieldFixedStep = fixedStep_;
    task.yieldedAtEndOfFrame = inEndOfFrame_;
    // The deadline is fixed at the yield: waiting 0.2 seconds at time 2.0 resumes at 2.2. Scaled
    // and real waits read different clocks, and Ready compares each with the same one.
    if (wait.kind == YieldInstruction::Kind::Seconds) {
        task.resumeAt = now.time + wait.seconds;
    } else if (wait.kind == YieldInstruction::Kind::SecondsRealtime) {
        task.resumeAt = now.unscaledTime + wait.seconds;
    }
}

void CoroutineScheduler::Advance(Task& task) {
    task.running = true;
    // Loops until a coroutine yields a real wait or the task ends. Entering and leaving nested
    // coroutines costs no frame.
    while (!task.stopped && !task.stack.empty()) {
        Coroutine& top = task.stack.back();
        top.Resume();
        if (task.stopped) {
            break;
        }
        Coroutine::promise_type& promise = task.stack.back().Promise();
        // An error in an inner coroutine ends the whole task; the outer ones are not resumed and
        // cannot catch it.
        if (promise.error) {
            const std::string where = Where(task);
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& e) {
                Log::Error("Task on '" + where + "' threw: " + e.what());
            } catch (...) {
                Log::Error("Task on '" + where + "' threw an unknown exception");
            }
            task.stopped = true;
            break;
        }
        if (task.stack.back().Done()) {
            task.stack.pop_back(); // a finished inner task hands back to its caller at once
            if (task.stack.empty()) {
                task.stopped = true;
            }
            continue;
        }
        if (promise.nested) {
            // Taken out of the promise first, so the next pass does not see it again. With FadeOut
            // yielding OtherStep, the stack becomes FadeOut, OtherStep and the latter runs next.
            // An empty or finished inner coroutine is skipped.
            Coroutine inner = std::move(*promise.nested);
            promise.nested.reset();
            if (inner.Valid() && !inner.Done()) {
                task.stack.push_back(std::move(inner));
            }
            continue;
        }
        SetWait(task, promise.instruction);
        break;
    }
    task.running = false;
    if (task.stopped) {
        task.stack.clear();
    }
}

// Each kind of wait ends in one phase only. The frame comparison makes even a wait of 0 seconds
// last until a later frame.
bool CoroutineScheduler::Ready(Task& task, Phase phase) const {
    const FrameTime& now = Time::Current();
    using Kind = YieldInstruction::Kind;
    switch (task.wait.kind) {
    case Kind::NextFrame:
        return phase == Phase::Timers && now.frameCount > task.yieldFrame;
    case Kind::Seconds:
        return phase == Phase::Timers && now.frameCount > task.yieldFrame &&
               now.time + kTimeEpsilon >= task.resumeAt;
    case Kind::SecondsRealtime:
        return phase == Phase::Timers && now.frameCount > task.yieldFrame &&
               now.unscaledTime + kTimeEpsilon >= task.resumeAt;
    case Kind::Until:
        return phase == Phase::Timers && now.frameCount > task.yieldFrame && task.wait.condition &&
               task.wait.condition();
    case Kind::FixedUpdate:
        return phase == Phase::Fixed && fixedStep_ > task.yieldFixedStep;
    case Kind::EndOfFrame:
        // A task that yields during Update in frame 5 resumes at the end of frame 5; one that
        // yields in the end-of-frame phase itself waits for frame 6.
        return phase == Phase::EndOfFrame && (now.frameCount > task.yieldFrame || !task.yieldedAtEndOfFrame);
    }
    return false;
}

void CoroutineScheduler::RunPhase(Phase phase) {
    ++depth_;
    // Tasks started during the phase are appended and already ran to their first wait, so they are
    // left for later phases. Indexing survives the vector growing, and the tasks themselves do not
    // move.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Task& task = *tasks_[i];
        if (task.stopped) {
            continue;
        }
        if (!OwnerValid(task)) {
            Kill(task);
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(task, phase);
        } catch (const std::exception& e) {
            Log::Error("Task wait condition on '" + Where(task) + "' threw: " + e.what());
            Kill(task);
            continue;
        } catch (...) {
            Log::Error("Task wait condition on '" + Where(task) + "' threw an unknown exception");
            Kill(task);
            continue;
        }
        if (ready) {
            Advance(task);
        }
    }
    --depth_;
    if (depth_ == 0) {
        Compact();
    }
}

void CoroutineScheduler::RunTimers() {
    RunPhase(Phase::Timers);
}

void CoroutineScheduler::BeginFixedStep() {
    // Counted before FixedUpdate, so a task that starts waiting there in step 4 resumes in step 5,
    // not at the end of step 4.
    ++fixedStep_;
}

void CoroutineScheduler::RunFixedStep() {
    RunPhase(Phase::Fixed);
}

void CoroutineScheduler::RunEndOfFrame() {
    inEndOfFrame_ = true;
    RunPhase(Phase::EndOfFrame);
    inEndOfFrame_ = false;
}

void CoroutineScheduler::Compact() {
    std::erase_if(tasks_, [](const auto& t) { return t->stopped && !t->running; });
}

} // namespace engine
