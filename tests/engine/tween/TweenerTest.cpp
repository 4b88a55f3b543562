/*
 * Checks single tweens and delayed calls: easing, delay, loops, pause, the choice of clock and the
 * values handed to setters. Each test makes its own TweenManager, starts something on it and
 * advances it through Step. A frame carries both a scaled and an unscaled delta, so a time scale
 * of 0 stops the one clock while the other runs on. Values midway are compared with a small
 * margin, as elapsed time is a sum of floats, while a finished tween is mostly expected to hit its
 * end value exactly.
 */
#include "TweenTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Field;
using test::Frame;
using test::Step;

TEST(Tweener, MovesLinearlyAndEndsExactlyAtTheEnd) {
    TweenManager manager;
    Field f;
    bool completed = false;
    auto t = manager.To<float>(f, f.Get(), f.Set(), 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        completed = true;
    });
    Step(manager, 5, 0.1f);
    EXPECT_NEAR(f.value, 5.0f, 1e-4f);
    Step(manager, 5, 0.1f);
    EXPECT_FLOAT_EQ(f.value, 10.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(manager.ActiveCount(), 0u);
}

// OutQuad at half time gives 1 - (1 - 0.5) * (1 - 0.5) = 0.75, where a linear tween would be at
// 0.5.
TEST(Tweener, DefaultEaseIsOutQuad) {
    TweenManager manager;
    Field f;
    manager.To<float>(f, f.Get(), f.Set(), 1.0f, 1.0f);
    Step(manager, 1, 0.5f);
    EXPECT_NEAR(f.value, 0.75f, 1e-5f);
}

// The start value is 6, read once the delay is over, so half the tween gives 6 + (10 - 6) * 0.5 =
// 8. A start of 0 read at creation would give 5.
TEST(Tweener, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    TweenManager manager;
    Field f;
    bool started = false;
    manager.To<float>(f, f.Get(), f.Set(), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
        started = true;
    });
    Step(manager, 4, 0.1f);
    EXPECT_EQ(f.writes, 0);
    EXPECT_FALSE(started);
    f.value = 6.0f; // changed during the delay
    // 0.1 more ends the delay; the next 0.5 s is half the tween.
    Step(manager, 1, 0.1f);
    Step(manager, 1, 0.5f);
    EXPECT_TRUE(started);
    EXPECT_NEAR(f.value, 8.0f, 1e-4f);
}

// Of the 0.5 s frame the delay takes 0.2 s and the tween gets the other 0.3 s, so a long frame
// does not make it late.
TEST(Tweener, LeftoverOfTheDelayMovesTheTween) {
    TweenManager manager;
    Field f;
    manager.To<float>(f, f.Get(), f.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.2f);
    Step(manager, 1, 0.5f);
    EXPECT_NEAR(f.value, 0.3f, 1e-5f);
}

// One row of the loop table: a tween from 0 to 1 runs for the given time, then its value and
// whether it is still active are compared. A loop count of -1 means no end.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float time;     // updated in 0.05 s frames
    float expected; // from 0 to 1 in 1 s, linear
    bool active;
};

class Loops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(Loops, ValueAfterTime) {
    const auto& c = GetParam();
    TweenManager manager;
    Field f;
    int steps = 0;
    auto t = manager.To<float>(f, f.Get(), f.Set(), 1.0f, 1.0f)
                 .SetEase(Ease::Linear)
                 .SetLoops(c.loops, c.type)
                 .OnStepComplete([&] { ++steps; });
    // Adding 0.5 before the cast rounds to the nearest frame count. A quotient that comes out just
    // under a whole number, such as 25, would otherwise lose a frame.
    Step(manager, static_cast<int>(c.time / 0.05f + 0.5f), 0.05f);
    EXPECT_NEAR(f.value, c.expected, 1e-3f);
    EXPECT_EQ(t.IsActive(), c.active);
}

// Times that stop inside a round show its direction: Yoyo at 1.25 s has come back 0.25 from 1, so
// 0.75, and Incremental at 2.5 s has two whole rounds plus half of the third, so 2.5. Rows with
// active set to false run past the last round and check the value left behind. The lambda puts the
// name of the row into the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Tween, Loops,
    ::testing::Values(LoopCase{"RestartMidSecondRound", 2, LoopType::Restart, 1.25f, 0.25f, true},
                      LoopCase{"RestartEndsAtEnd", 2, LoopType::Restart, 2.5f, 1.0f, false},
                      LoopCase{"YoyoGoesBack", 2, LoopType::Yoyo, 1.25f, 0.75f, true},
                      LoopCase{"YoyoEvenEndsAtStart", 2, LoopType::Yoyo, 2.5f, 0.0f, false},
                      LoopCase{"YoyoOddEndsAtEnd", 3, LoopType::Yoyo, 3.5f, 1.0f, false},
                      LoopCase{"IncrementalAddsTheChange", 3, LoopType::Incremental, 2.5f, 2.5f, true},
                      LoopCase{"IncrementalEnds", 3, LoopType::Incremental, 3.5f, 3.0f, false},
                      LoopCase{"EndlessYoyoKeepsGoing", -1, LoopType::Yoyo, 10.5f, 0.5f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tweener, StepCompleteFiresEachRound) {
    TweenManager manager;
    Field f;
    int steps = 0, completes = 0;
    manager.To<float>(f, f.Get(), f.Set(), 1.0f, 0.35f)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // Two rounds of 0.35 s take 0.7 s, so this frame has to pass both ends, report each round and
    // still complete just once.
    Step(manager, 1, 1.0f); // both rounds in one long frame
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(f.value, 0.0f);
}

TEST(Tweener, UnscaledTweenRunsWhileTimeStands) {
    TweenManager manager;
    Field scaled, unscaled;
    manager.To<float>(scaled, scaled.Get(), scaled.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    manager.To<float>(unscaled, unscaled.Get(), unscaled.Set(), 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // Scale 0 gives a deltaTime of 0 and an unscaledDeltaTime of 0.1. SetUpdate(true) makes the
    // second tween follow the latter.
    Step(manager, 5, 0.1f, 0.0f);
    EXPECT_FLOAT_EQ(scaled.value, 0.0f);
    EXPECT_NEAR(unscaled.value, 0.5f, 1e-4f);
}

TEST(Tweener, RelativeEndIsAnOffset) {
    TweenManager manager;
    test::Vec2 pos{10.0f, 128.0f};
    manager
        .To<test::Vec2>(
            Owner::None(), [&] { return pos; }, [&](const test::Vec2& v) { pos = v; },
            test::Vec2{0.0f, 40.0f}, 1.0f)
        .SetRelative();
    // A relative end is added to the start value: y goes to 128 + 40 = 168, and the 0 in x leaves
    // 10 in place. Vec2 has arithmetic but no Lerp, so this also covers blending through its
    // operators.
    Step(manager, 1, 1.0f);
    EXPECT_FLOAT_EQ(pos.x, 10.0f);
    EXPECT_FLOAT_EQ(pos.y, 168.0f);
}

// Rgba has no operators, so the tween has to blend through the Lerp of the type. Halfway, r is 1 +
// (0.47 - 1) * 0.5 = 0.735 and a is 0.66 * 0.5 = 0.33.
TEST(Tweener, ColourTypeWithItsOwnLerp) {
    TweenManager manager;
    test::Rgba colour{1, 1, 1, 0};
    manager
        .To<test::Rgba>(
            Owner::None(), [&] { return colour; }, [&](const test::Rgba& c) { colour = c; },
            test::Rgba{0.47f, 0.47f, 0.47f, 0.66f}, 0.5f)
        .SetEase(Ease::Linear);
    Step(manager, 1, 0.25f);
    EXPECT_NEAR(colour.r, 0.735f, 1e-4f);
    EXPECT_NEAR(colour.a, 0.33f, 1e-4f);
    Step(manager, 1, 0.25f);
    EXPECT_FLOAT_EQ(colour.a, 0.66f);
}

TEST(Tweener, FloatTweenHandsEveryStepToItsCallback) {
    TweenManager manager;
    std::vector<float> seen;
    manager.Float(Owner::None(), 0.2f, 0.5f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Step(manager, 5, 0.1f);
    // ASSERT stops the test here on a wrong count, as seen[0] and back() are undefined on an empty
    // vector. The first value is 0.2 + 0.3 * 0.2 = 0.26, so the start value itself is not
    // reported.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_NEAR(seen[0], 0.26f, 1e-5f);
    EXPECT_FLOAT_EQ(seen.back(), 0.5f);
}

TEST(Tweener, PauseHoldsAndPlayResumes) {
    TweenManager manager;
    Field f;
    auto t = manager.To<float>(f, f.Get(), f.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(manager, 1, 0.25f);
    t.Pause();
    // These four frames make 1 s, enough to finish the tween if pausing did not hold its time.
    Step(manager, 4, 0.25f);
    EXPECT_NEAR(f.value, 0.25f, 1e-5f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Step(manager, 1, 0.25f);
    EXPECT_NEAR(f.value, 0.5f, 1e-5f);
}

TEST(Tweener, OnUpdateRunsEveryFrameWhilePlaying) {
    TweenManager manager;
    Field f;
    int updates = 0;
    manager.To<float>(f, f.Get(), f.Set(), 1.0f, 0.3f).OnUpdate([&] { ++updates; });
    // At 0.1 s a frame the tween lasts three frames. The finishing frame counts as an update, the
    // seven after it do not.
    Step(manager, 10, 0.1f);
    EXPECT_EQ(updates, 3);
}

TEST(DelayedCall, FiresOnceOnItsClock) {
    TweenManager manager;
    int scaled = 0, unscaled = 0;
    manager.DelayedCall(Owner::None(), 0.5f, [&] { ++scaled; });
    manager.DelayedCall(
        Owner::None(), 0.5f, [&] { ++unscaled; }, true);
    // With scale 0 the unscaled clock alone gains 1 s, which fires the call made with true. The
    // next 1 s moves both clocks, and the unscaled count stays at 1 because a call does not
    // repeat.
    Step(manager, 10, 0.1f, 0.0f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    Step(manager, 10, 0.1f);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(unscaled, 1);
}

// A call added while the manager is updating waits for the next Update even with a delay of 0, so
// it does not run in the frame that created it.
TEST(DelayedCall, CallbackMayStartAnotherThatWaitsForTheNextFrame) {
    TweenManager manager;
    int second = 0;
    manager.DelayedCall(Owner::None(), 0.1f,
                        [&] { manager.DelayedCall(Owner::None(), 0.0f, [&] { ++second; }); });
    Step(manager, 1, 0.1f);
    EXPECT_EQ(second, 0);
    Step(manager, 1, 0.1f);
    EXPECT_EQ(second, 1);
}

} // namespace
} // namespace engine
