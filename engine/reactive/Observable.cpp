/*
 * Builds time-based streams whose work starts at subscription: each lambda receives a sink and
 * registers an entry with the scheduler under that sink's state, so disposing the chain ends the
 * entry. The scheduler is captured by address and must outlive the streams made from it.
 */
#include "engine/reactive/Observable.h"

#include <memory>

namespace engine {

IObservable<std::int64_t> Observable::Timer(double seconds, TimeMode mode, ReactiveScheduler& scheduler) {
    ReactiveScheduler* clock = &scheduler;
    return IObservable<std::int64_t>([seconds, mode, clock](const Sink<std::int64_t>& down) {
        // The negative period makes this a one-shot entry.
        clock->Schedule(down.state, seconds, -1.0, mode, [down] {
            down.OnNext(0);
            down.OnCompleted();
        });
    });
}

IObservable<std::int64_t> Observable::Timer(double dueSeconds, double periodSeconds, TimeMode mode,
                                            ReactiveScheduler& scheduler) {
    ReactiveScheduler* clock = &scheduler;
    // Schedule reads a negative period as "run once", so it is raised to 0 here, which ticks once
    // per frame.
    if (periodSeconds < 0.0)
        periodSeconds = 0.0;
    return IObservable<std::int64_t>(
        [dueSeconds, periodSeconds, mode, clock](const Sink<std::int64_t>& down) {
            // Made per subscription, so each subscriber counts from 0. The pointer lets the const
            // lambda, and any copies of it, advance one counter.
            auto index = std::make_shared<std::int64_t>(0);
            clock->Schedule(down.state, dueSeconds, periodSeconds, mode,
                            [down, index] { down.OnNext((*index)++); });
        });
}

IObservable<std::int64_t> Observable::Interval(double periodSeconds, TimeMode mode,
                                               ReactiveScheduler& scheduler) {
    return Timer(periodSeconds, periodSeconds, mode, scheduler);
}

IObservable<std::int64_t> Observable::EveryUpdate(ReactiveScheduler& scheduler) {
    ReactiveScheduler* clock = &scheduler;
    return IObservable<std::int64_t>([clock](const Sink<std::int64_t>& down) {
        clock->ScheduleEveryFrame(down.state, [down](std::int64_t frame) { down.OnNext(frame); });
    });
}

} // namespace engine
