#pragma once

#include "engine/reactive/IObservable.h"
#include "engine/reactive/ReactiveScheduler.h"
#include "engine/reactive/TimeMode.h"

#include <cstdint>

namespace engine {

// Streams made from time. All run on a scheduler (the default one unless
// given) and count on its clocks.
class Observable {
public:
    // 0 once after `seconds`, then completion.
    static IObservable<std::int64_t> Timer(double seconds, TimeMode mode = TimeMode::Scaled,
                                           ReactiveScheduler& scheduler = ReactiveScheduler::Default());
    // 0, 1, 2... first after dueSeconds, then every periodSeconds.
    static IObservable<std::int64_t> Timer(double dueSeconds, double periodSeconds,
                                           TimeMode mode = TimeMode::Scaled,
                                           ReactiveScheduler& scheduler = ReactiveScheduler::Default());
    // 0, 1, 2... every periodSeconds, the first after one period.
    static IObservable<std::int64_t> Interval(double periodSeconds, TimeMode mode = TimeMode::Scaled,
                                              ReactiveScheduler& scheduler = ReactiveScheduler::Default());
    // The frame count, once per scheduler update (from the next one on).
    static IObservable<std::int64_t> EveryUpdate(ReactiveScheduler& scheduler = ReactiveScheduler::Default());
};

} // namespace engine
