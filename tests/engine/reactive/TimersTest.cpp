/*
 * Checks the timers, frame streams and time-based operators on a private scheduler, without an
 * engine. Time moves just when a test calls Update with a frame it has built, so the tests pick
 * frame lengths, time scale and frame count freely and count the callbacks. Several tests finish
 * by reading the scheduler's counters, because an ended subscription must not leave its timer
 * behind.
 */
#include "engine/reactive/Observable.h"
#include "engine/reactive/Subject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// The dt given is real time. Scaled time is dt times scale, so a scale of 0 stops the scaled clock
// while the unscaled one goes on.
FrameTime Frame(float dt, float scale = 1.0f) {
    FrameTime time;
    time.timeScale = scale;
    time.deltaTime = dt * scale;
    time.unscaledDeltaTime = dt;
    return time;
}

void Step(ReactiveScheduler& scheduler, int frames, float dt, float scale = 1.0f) {
    for (int i = 0; i < frames; ++i)
        scheduler.Update(Frame(dt, scale));
}

TEST(Timers, TimerFiresOnceAndCompletes) {
    ReactiveScheduler scheduler;
    std::vector<std::int64_t> got;
    bool completed = false;
    Observable::Timer(1.0, TimeMode::Scaled, scheduler)
        .Subscribe(
            Owner::None(), [&](std::int64_t v) { got.push_back(v); }, [&] { completed = true; });
    // Nine frames reach about 0.9 s, short of the due time. Two more reach about 1.1 s, so the
    // result does not hang on rounding at exactly 1 s.
    Step(scheduler, 9, 0.1f);
    EXPECT_TRUE(got.empty());
    Step(scheduler, 2, 0.1f);
    // The value delivered is the number of the tick, counted from 0.
    EXPECT_EQ(got, (std::vector<std::int64_t>{0}));
    EXPECT_TRUE(completed);
    EXPECT_EQ(scheduler.TimerCount(), 0u);
}

struct ScaleCase {
    TimeMode mode;
    float scale;
    int expectedFires; // over 10 frames of 0.5 s unscaled, a 1 s interval
};

class TimerScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TimerScale, IntervalFollowsItsClock) {
    const auto& c = GetParam();
    ReactiveScheduler scheduler;
    int fires = 0;
    Observable::Interval(1.0, c.mode, scheduler).Subscribe(Owner::None(), [&] { ++fires; });
    // The run lasts 5 s unscaled. A scale of 2 makes that 10 s on the scaled clock and so 10
    // fires, a scale of 0 makes it none, and the unscaled cases give 5 whatever the scale.
    Step(scheduler, 10, 0.5f, c.scale);
    EXPECT_EQ(fires, c.expectedFires);
}

INSTANTIATE_TEST_SUITE_P(Reactive, TimerScale,
                         ::testing::Values(ScaleCase{TimeMode::Scaled, 1.0f, 5},
                                           ScaleCase{TimeMode::Scaled, 0.0f, 0},
                                           ScaleCase{TimeMode::Scaled, 2.0f, 10},
                                           ScaleCase{TimeMode::Unscaled, 0.0f, 5},
                                           ScaleCase{TimeMode::Unscaled, 2.0f, 5}));

TEST(Timers, TimerWithPeriodStartsAfterDueThenRepeats) {
    ReactiveScheduler scheduler;
    std::vector<std::int64_t> got;
    Observable::Timer(0.0, 0.2, TimeMode::Scaled, scheduler).Subscribe(Owner::None(), [&](std::int64_t v) {
        got.push_back(v);
    });
    scheduler.Update(Frame(0.01f));
    // A due time of zero has fired by the end of the first update, although that frame is far
    // shorter than the period.
    EXPECT_EQ(got, (std::vector<std::int64_t>{0}));
    Step(scheduler, 20, 0.02f); // 0.41 s in all
    // Two periods of 0.2 s fit into the time that has passed, while a third would need about 0.6
    // s.
    EXPECT_EQ(got, (std::vector<std::int64_t>{0, 1, 2}));
}

TEST(Timers, LongFrameCatchesUpEveryPeriod) {
    ReactiveScheduler scheduler;
    int fires = 0;
    Observable::Interval(1.0, TimeMode::Scaled, scheduler).Subscribe(Owner::None(), [&] { ++fires; });
    scheduler.Update(Frame(3.5f));
    // One callback for each whole second inside the frame, not one per update.
    EXPECT_EQ(fires, 3);
}

TEST(Timers, DisposedIntervalStops) {
    ReactiveScheduler scheduler;
    int fires = 0;
    auto subscription =
        Observable::Interval(0.25, TimeMode::Scaled, scheduler).Subscribe(Owner::None(), [&] { ++fires; });
    // A length of 0.25 is exact in binary, so two frames give two ticks with no rounding to allow
    // for.
    Step(scheduler, 2, 0.25f);
    subscription.Dispose();
    Step(scheduler, 4, 0.25f);
    EXPECT_EQ(fires, 2);
    EXPECT_EQ(scheduler.TimerCount(), 0u);
}

TEST(Timers, EveryUpdateEmitsTheFrameCountEachUpdate) {
    ReactiveScheduler scheduler;
    std::vector<std::int64_t> got;
    Observable::EveryUpdate(scheduler).Subscribe(Owner::None(), [&](std::int64_t f) { got.push_back(f); });
    for (std::int64_t f = 1; f <= 3; ++f) {
        FrameTime time = Frame(0.016f);
        // The emitted value is the frame's own count as passed in, not a count of updates kept by
        // the stream.
        time.frameCount = f;
        scheduler.Update(time);
    }
    EXPECT_EQ(got, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST(Timers, EverySecondSampleTicksOncePerSecondOnlyWhileFramesRun) {
    ReactiveScheduler scheduler;
    int ticks = 0;
    auto tick = Observable::EveryUpdate(scheduler)
                    .Sample(1.0, TimeMode::Scaled, scheduler)
                    .AsUnitObservable()
                    .Share();
    tick.Subscribe(Owner::None(), [&] { ++ticks; });
    Step(scheduler, 60, 1.0f / 60.0f);
    Step(scheduler, 60, 1.0f / 60.0f);
    EXPECT_EQ(ticks, 2);
    // No frames for a while: nothing. One long frame afterwards: one tick.
    scheduler.Update(Frame(10.0f));
    // Ten periods pass within that frame, but there is one new value to sample, so one tick comes
    // out. An interval would have caught up with all ten.
    EXPECT_EQ(ticks, 3);
    // Half a second more is less than a period, so no missed ticks trickle in afterwards either.
    Step(scheduler, 30, 1.0f / 60.0f);
    EXPECT_EQ(ticks, 3);
}

TEST(Timers, SharedTickServesEverySubscriberWithOneSampler) {
    ReactiveScheduler scheduler;
    auto tick = Observable::EveryUpdate(scheduler).Sample(1.0, TimeMode::Scaled, scheduler).Share();
    int a = 0, b = 0;
    auto first = tick.Subscribe(Owner::None(), [&] { ++a; });
    auto second = tick.Subscribe(Owner::None(), [&] { ++b; });
    // Two subscribers but one sampler: without Share each of them would have its own timer.
    EXPECT_EQ(scheduler.TimerCount(), 1u);
    Step(scheduler, 4, 0.5f);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    first.Dispose();
    second.Dispose();
    // Runs one update after the last subscriber has left, so that ended entries are gone from the
    // scheduler when both counters are read.
    Step(scheduler, 1, 0.5f);
    EXPECT_EQ(scheduler.TimerCount(), 0u);
    EXPECT_EQ(scheduler.FrameActionCount(), 0u);
}

struct ThrottleCase {
    float gap;
    int expected; // of 3 taps `gap` seconds apart, with a 0.1 s window
};

class Throttle : public ::testing::TestWithParam<ThrottleCase> {};

TEST_P(Throttle, FirstInWindowPasses) {
    const auto& c = GetParam();
    ReactiveScheduler scheduler;
    Subject<Unit> clicks;
    int passed = 0;
    clicks.AsObservable().ThrottleFirst(0.1, TimeMode::Unscaled, scheduler).Subscribe(Owner::None(), [&] {
        ++passed;
    });
    for (int i = 0; i < 3; ++i) {
        // The tap comes before the frame, so tap i falls at i times the gap. A gap of 0.03 s puts
        // all three inside the first window. With 0.06 s the third, at 0.12 s, falls outside and
        // passes, making two. With 0.15 s each tap finds the window open again.
        clicks.OnNext(Unit{});
        scheduler.Update(Frame(c.gap));
    }
    EXPECT_EQ(passed, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Reactive, Throttle,
                         ::testing::Values(ThrottleCase{0.03f, 1}, ThrottleCase{0.06f, 2},
                                           ThrottleCase{0.15f, 3}));

TEST(Timers, UnscaledThrottleReopensWhileTimeIsStopped) {
    ReactiveScheduler scheduler;
    Subject<int> clicks;
    int passed = 0;
    clicks.AsObservable().ThrottleFirst(0.1, TimeMode::Unscaled, scheduler).Subscribe(Owner::None(), [&] {
        ++passed;
    });
    clicks.OnNext(1);
    // No scaled time passes but 0.2 s of unscaled time does, which is enough to reopen a 0.1 s
    // window.
    scheduler.Update(Frame(0.2f, 0.0f));
    clicks.OnNext(2);
    EXPECT_EQ(passed, 2);
}

TEST(Timers, TimerCreatedInsideATimerStartsFromNow) {
    ReactiveScheduler scheduler;
    int inner = 0;
    Observable::Timer(1.0, TimeMode::Scaled, scheduler).Subscribe(Owner::None(), [&] {
        // Created in the middle of an update of 1 s. That frame must not count towards the new
        // timer, or it would fire in the same update; it needs two further halves of a second.
        Observable::Timer(1.0, TimeMode::Scaled, scheduler).Subscribe(Owner::None(), [&] { ++inner; });
    });
    scheduler.Update(Frame(1.0f));
    EXPECT_EQ(inner, 0);
    scheduler.Update(Frame(0.5f));
    EXPECT_EQ(inner, 0);
    scheduler.Update(Frame(0.5f));
    EXPECT_EQ(inner, 1);
}

TEST(Timers, ThrottleFirstOverEveryUpdatePassesOneFramePerSecond) {
    ReactiveScheduler scheduler;
    std::vector<std::int64_t> frames;
    Observable::EveryUpdate(scheduler)
        .ThrottleFirst(1.0, TimeMode::Scaled, scheduler)
        .Subscribe(Owner::None(), [&](std::int64_t f) { frames.push_back(f); });
    for (std::int64_t f = 1; f <= 5; ++f) {
        FrameTime time = Frame(0.5f);
        time.frameCount = f;
        scheduler.Update(time);
    }
    // Frame 1 passes and closes the window for 1 s, which is two frames. The window must be open
    // again by the time frame 3 delivers its value, otherwise the list would drift to 1, 4.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 3, 5}));
}

TEST(Timers, ThrowingSubscriberIsUnsubscribedAndOthersRun) {
    ReactiveScheduler scheduler;
    int good = 0;
    // Throws at its first tick, before the good timer subscribed after it has run in that update.
    // The good one must still tick in all three frames.
    auto bad = Observable::Interval(0.1, TimeMode::Scaled, scheduler).Subscribe(Owner::None(), [] {
        throw std::runtime_error("x");
    });
    Observable::Interval(0.1, TimeMode::Scaled, scheduler).Subscribe(Owner::None(), [&] { ++good; });
    Step(scheduler, 3, 0.1f);
    EXPECT_TRUE(bad.IsDisposed());
    EXPECT_EQ(good, 3);
}

TEST(Timers, GoneSourceEndsTheSamplerOfItsSubscribers) {
    ReactiveScheduler scheduler;
    // Declared outside the block so that the handle can be examined after the source has been
    // destroyed.
    Subscription subscription;
    {
        Subject<int> source;
        subscription =
            source.AsObservable().Sample(1.0, TimeMode::Scaled, scheduler).Subscribe(Owner::None(), [](int) {
            });
        EXPECT_EQ(scheduler.TimerCount(), 1u);
    }
    // Already true before any update runs, while the sampler's timer is counted only after the
    // next one.
    EXPECT_TRUE(subscription.IsDisposed());
    Step(scheduler, 1, 1.0f);
    EXPECT_EQ(scheduler.TimerCount(), 0u);
}

} // namespace
} // namespace engine
