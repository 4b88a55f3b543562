#pragma once

#include "engine/reactive/SubscriptionState.h"
#include "engine/reactive/TimeMode.h"
#include "engine/util/FrameTime.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Drives timers, intervals and per-frame streams. Its clocks advance only by
// the frame times given to Update, so no frames means no time and no ticks.
// Default() is updated by the frame loop in its timers phase (and cleared by
// Engine::Reset); tests may also make their own and update it by hand.
class ReactiveScheduler {
public:
    ReactiveScheduler() = default;
    ReactiveScheduler(const ReactiveScheduler&) = delete;
    ReactiveScheduler& operator=(const ReactiveScheduler&) = delete;

    static ReactiveScheduler& Default();

    // Per-frame streams first, then every timer that is due (a periodic one
    // fires once for each period that has passed).
    void Update(const FrameTime& time);

    double Now(TimeMode mode) const { return mode == TimeMode::Scaled ? scaledNow_ : unscaledNow_; }
    std::int64_t FrameCount() const { return frameCount_; }

    // Runs action after dueIn seconds; then, for a period >= 0, every period
    // seconds (a zero period: every frame) until the state is disposed. A
    // negative period runs it once.
    void Schedule(std::shared_ptr<detail::SubscriptionState> state, double dueIn, double period,
                  TimeMode mode, std::function<void()> action);
    // Runs action with the frame count on every Update until disposed.
    void ScheduleEveryFrame(std::shared_ptr<detail::SubscriptionState> state,
                            std::function<void(std::int64_t)> action);

    std::size_t TimerCount() const { return timers_.size(); }
    std::size_t FrameActionCount() const { return frameActions_.size(); }
    // Ends every timer and per-frame subscription and sets the clocks to 0.
    void Reset();

private:
    struct TimerEntry {
        std::shared_ptr<detail::SubscriptionState> state;
        double due = 0.0;
        double period = 0.0;
        TimeMode mode = TimeMode::Scaled;
        bool done = false;
        std::function<void()> action;
    };
    struct FrameEntry {
        std::shared_ptr<detail::SubscriptionState> state;
        std::function<void(std::int64_t)> action;
    };

    void RunFrameActions();
    void RunTimers();

    double scaledNow_ = 0.0;
    double unscaledNow_ = 0.0;
    std::int64_t frameCount_ = 0;
    std::vector<std::shared_ptr<TimerEntry>> timers_;
    std::vector<std::shared_ptr<FrameEntry>> frameActions_;
};

} // namespace engine
