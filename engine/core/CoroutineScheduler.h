#pragma once

#include "engine/core/Coroutine.h"
#include "engine/util/Lifetime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
using CoroutineId = std::uint64_t;

// Runs the stepwise tasks of all components. A task starts at once and runs
// to its first yield; afterwards the frame loop resumes it in the phase its
// wait belongs to. A task ends with its owner (destroyed or deactivated).
class CoroutineScheduler {
public:
    static CoroutineScheduler& Get();

    CoroutineId Start(Component* owner, Coroutine routine);
    void Stop(CoroutineId id);
    void StopAll(const Component* owner);
    bool IsRunning(CoroutineId id) const;
    std::size_t Count() const;
    void Clear();

    // Frame loop entry points.
    void RunTimers();
    void BeginFixedStep(); // before the step's FixedUpdate calls
    void RunFixedStep();
    void RunEndOfFrame();

private:
    struct Task;
    // The owner's object path for log lines.
    static std::string Where(const Task& task);
    enum class Phase { Timers, Fixed, EndOfFrame };

    void Advance(Task& task);
    void SetWait(Task& task, const YieldInstruction& wait);
    bool Ready(Task& task, Phase phase) const;
    bool OwnerValid(const Task& task) const;
    void Kill(Task& task);
    void RunPhase(Phase phase);
    void Compact();

    std::vector<std::unique_ptr<Task>> tasks_;
    CoroutineId lastId_ = 0;
    std::int64_t fixedStep_ = 0;
    bool inEndOfFrame_ = false;
    int depth_ = 0;
};

} // namespace engine
