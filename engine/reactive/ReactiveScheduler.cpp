/*
 * Advances a scaled and an unscaled clock by the frame times it is given and runs the callbacks
 * that have come due. Update moves both clocks before running anything, then runs the frame
 * actions, then the timers. Each entry is tied to a subscription state, and each pass ends by
 * erasing entries that are finished or whose state is no longer active.
 */
#include "engine/reactive/ReactiveScheduler.h"

#include "engine/core/Engine.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace engine {
namespace {

// A subscriber that throws loses its subscription; the other timers still run.
template <class F> void Guard(detail::SubscriptionState& state, const F& action) {
    // An exception that escaped from here would skip the remaining entries and the erase at the
    // end of the pass. Disposing the state also ends the catch-up loop in RunTimers for that
    // timer.
    try {
        action();
    } catch (const std::exception& e) {
        Log::Error(std::string("Reactive: a subscriber threw and was unsubscribed: ") + e.what());
        state.Dispose();
    } catch (...) {
        Log::Error("Reactive: a subscriber threw and was unsubscribed");
        state.Dispose();
    }
}

} // namespace

ReactiveScheduler& ReactiveScheduler::Default() {
    // Joins the frame loop on first use: timers run in the timers phase, and
    // an engine reset drops them with everything else.
    static ReactiveScheduler& instance = []() -> ReactiveScheduler& {
        // Static, so the hooks can name it without a capture; the enclosing static initializer
        // registers them just once.
        static ReactiveScheduler scheduler;
        Engine::AddFrameHook(FramePhase::Timers, [](const FrameTime& time) { scheduler.Update(time); });
        Engine::AddResetHook([] { scheduler.Reset(); });
        return scheduler;
    }();
    return instance;
}

void ReactiveScheduler::Update(const FrameTime& time) {
    scaledNow_ += time.deltaTime;
    unscaledNow_ += time.unscaledDeltaTime;
    frameCount_ = time.frameCount;
    RunFrameActions();
    RunTimers();
}

void ReactiveScheduler::Schedule(std::shared_ptr<detail::SubscriptionState> state, double dueIn,
                                 double period, TimeMode mode, std::function<void()> action) {
    if (!state || !state->IsActive())
        return;
    auto entry = std::make_shared<TimerEntry>();
    entry->state = std::move(state);
    // A negative delay counts as 0. The start point is the clock as of the latest Update, and
    // since timers run after frame actions, a zero-delay timer made by a frame action can fire
    // within the same Update.
    entry->due = Now(mode) + std::max(0.0, dueIn);
    entry->period = period;
    entry->mode = mode;
    entry->action = std::move(action);
    timers_.push_back(std::move(entry));
}

void ReactiveScheduler::ScheduleEveryFrame(std::shared_ptr<detail::SubscriptionState> state,
                                           std::function<void(std::int64_t)> action) {
    if (!state || !state->IsActive())
        return;
    frameActions_.push_back(std::make_shared<FrameEntry>(FrameEntry{std::move(state), std::move(action)}));
}

void ReactiveScheduler::RunFrameActions() {
    // Actions added during this pass start with the next frame.
    const std::size_t count = frameActions_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The copied pointer keeps the entry reachable when a callback schedules more work and the
        // vector reallocates.
        auto entry = frameActions_[i];
        if (entry->state->IsActive())
            Guard(*entry->state, [&] { entry->action(frameCount_); });
    }
    std::erase_if(frameActions_, [](const auto& entry) { return !entry->state->IsActive(); });
}

void ReactiveScheduler::RunTimers() {
    const std::size_t count = timers_.size();
    // The count is taken before the loop, so timers added by a callback wait for the next Update
    // even if already due.
    for (std::size_t i = 0; i < count; ++i) {
        auto entry = timers_[i];
        const double now = Now(entry->mode);
        // Catches up on missed periods. With due 1.0, period 0.5 and now 2.2 it fires for 1.0, 1.5
        // and 2.0 and leaves due at 2.5; stepping from due instead of now keeps the rhythm free of
        // drift. A zero period moves due just past now, which ends the loop after one run.
        while (!entry->done && entry->state->IsActive() && now >= entry->due) {
            if (entry->period < 0.0) {
                entry->done = true;
            } else if (entry->period > 0.0) {
                entry->due += entry->period;
            } else {
                // A zero period fires once per frame.
                entry->due = now + 1e-9;
            }
            Guard(*entry->state, entry->action);
        }
    }
    std::erase_if(timers_, [](const auto& entry) { return entry->done || !entry->state->IsActive(); });
}

void ReactiveScheduler::Reset() {
    // The subscriptions read as ended; no subscriber callback runs.
    auto timers = std::move(timers_);
    auto frameActions = std::move(frameActions_);
    timers_.clear();
    frameActions_.clear();
    // Dispose runs clean-up actions that may schedule again, so the walk goes over the moved-out
    // lists and not the members.
    for (auto& entry : timers)
        entry->state->Dispose();
    for (auto& entry : frameActions)
        entry->state->Dispose();
    scaledNow_ = 0.0;
    unscaledNow_ = 0.0;
    frameCount_ = 0;
}

} // namespace engine
