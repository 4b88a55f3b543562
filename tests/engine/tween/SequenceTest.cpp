/*
 * Checks how a sequence places tweens, intervals and callbacks on one timeline and plays them
 * back. The tests build a sequence from a TweenManager, place steps on it, then drive the manager
 * by hand with Step, which calls Update once per frame with a fixed delta, so results depend on
 * the given frame times and not on a real clock. Field values and logs filled by callbacks show
 * what ran and in what order. Steps have to be placed before the first update, since a started
 * sequence takes no more.
 */
#include "TweenTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using test::Field;
using test::Step;

// The first tween uses 0.1 s of the 0.15 s frame and the other 0.05 s goes into the second, which
// is then 0.05 / 0.2 = 0.25 of the way along.
TEST(Sequence, LeftoverTimeGoesToTheNextStep) {
    TweenManager manager;
    Field a, b;
    auto seq = manager.CreateSequence(Owner::None());
    auto first = manager.To<float>(a, a.Get(), a.Set(), 1.0f, 0.1f).SetEase(Ease::Linear);
    auto second = manager.To<float>(b, b.Get(), b.Set(), 1.0f, 0.2f).SetEase(Ease::Linear);
    seq.Append(first).Append(second);
    Step(manager, 1, 0.15f);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_TRUE(first.IsComplete());
    EXPECT_NEAR(second.Elapsed(), 0.05f, 1e-5f);
    EXPECT_NEAR(b.value, 0.25f, 1e-4f);
    EXPECT_EQ(manager.ActiveCount(), 1u); // the steps belong to the sequence
}

// Join starts b at 0 along with a, and Insert puts c at 0.75 s. c therefore ends at 0.75 + 0.5 =
// 1.25 s, which becomes the length of the sequence although a ends at 1 s.
TEST(Sequence, JoinRunsWithTheLastStepAndInsertAtItsTime) {
    TweenManager manager;
    Field a, b, c;
    auto seq = manager.CreateSequence(Owner::None());
    seq.Append(manager.To<float>(a, a.Get(), a.Set(), 1.0f, 1.0f).SetEase(Ease::Linear))
        .Join(manager.To<float>(b, b.Get(), b.Set(), 1.0f, 0.5f).SetEase(Ease::Linear))
        .Insert(0.75f, manager.To<float>(c, c.Get(), c.Set(), 1.0f, 0.5f).SetEase(Ease::Linear));
    Step(manager, 1, 0.25f);
    EXPECT_NEAR(a.value, 0.25f, 1e-4f);
    EXPECT_NEAR(b.value, 0.5f, 1e-4f);
    // Counting writes, and not just comparing the value, shows that the setter of a step is not
    // called before its time.
    EXPECT_EQ(c.writes, 0);
    Step(manager, 1, 0.75f);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    EXPECT_NEAR(c.value, 0.5f, 1e-4f);
    EXPECT_NEAR(seq.Duration(), 1.25f, 1e-5f);
}

// PrependInterval moves the steps already placed by 0.5 s, the inserted callback too: "start"
// falls at 0.5 s, "at 0.1" at 0.6, the end of the move at 0.7 and "after interval" at 1.0. The
// updates stop at 0.45, 0.55, 0.65 and 1.15 s, clear of these times, so rounding cannot change the
// result.
TEST(Sequence, IntervalsAndCallbacksFireInTimelineOrder) {
    TweenManager manager;
    std::vector<std::string> log;
    Field a;
    auto seq = manager.CreateSequence(Owner::None());
    seq.AppendCallback([&] { log.push_back("start"); })
        .Append(
            manager.To<float>(a, a.Get(), a.Set(), 1.0f, 0.2f).OnComplete([&] { log.push_back("moved"); }))
        .AppendInterval(0.3f)
        .AppendCallback([&] { log.push_back("after interval"); })
        .InsertCallback(0.1f, [&] { log.push_back("at 0.1"); })
        .PrependInterval(0.5f)
        .OnComplete([&] { log.push_back("done"); });
    Step(manager, 1, 0.45f);
    EXPECT_TRUE(log.empty());
    Step(manager, 1, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Step(manager, 1, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "at 0.1"}));
    Step(manager, 1, 0.5f); // 1.15 s: past the move, the interval and its callback
    EXPECT_EQ(log, (std::vector<std::string>{"start", "at 0.1", "moved", "after interval", "done"}));
}

TEST(Sequence, OneLongFrameRunsEveryStepInOrder) {
    TweenManager manager;
    std::vector<int> order;
    auto seq = manager.CreateSequence(Owner::None());
    // i is captured by value because the callbacks run after the loop has ended.
    for (int i = 0; i < 4; ++i)
        seq.AppendInterval(0.1f).AppendCallback([&order, i] { order.push_back(i); });
    Step(manager, 1, 5.0f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, FlashRepeatsItsCallbacksEachRound) {
    // Colour on, wait, colour back, wait; repeated twice; then a callback.
    TweenManager manager;
    std::vector<std::string> log;
    auto seq = manager.CreateSequence(Owner::None());
    seq.AppendCallback([&] { log.push_back("red"); })
        .AppendInterval(0.1f)
        .AppendCallback([&] { log.push_back("white"); })
        .AppendInterval(0.1f);
    // One round lasts 0.2 s, so eight frames of 0.05 s cover two. The callback at time 0 runs
    // again as the second round begins, while "end" comes once.
    seq.SetLoops(2).OnComplete([&] { log.push_back("end"); });
    Step(manager, 8, 0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"red", "white", "red", "white", "end"}));
}

// After 1.25 s both are 0.25 s into round two: Restart has put its field back to 0 and climbed to
// 0.25, Yoyo has come down from 1 to 0.75. Nine frames make 2.25 s, past both ends, where Restart
// is left at 1 and an even number of Yoyo rounds at 0.
TEST(Sequence, RestartLoopResetsStepsAndYoyoPlaysBack) {
    TweenManager manager;
    Field restart, yoyo;
    auto first = manager.CreateSequence(Owner::None());
    first.Append(manager.To<float>(restart, restart.Get(), restart.Set(), 1.0f, 1.0f).SetEase(Ease::Linear));
    first.SetLoops(2, LoopType::Restart);
    auto second = manager.CreateSequence(Owner::None());
    second.Append(manager.To<float>(yoyo, yoyo.Get(), yoyo.Set(), 1.0f, 1.0f).SetEase(Ease::Linear));
    second.SetLoops(2, LoopType::Yoyo);
    Step(manager, 5, 0.25f);
    EXPECT_NEAR(restart.value, 0.25f, 1e-4f);
    EXPECT_NEAR(yoyo.value, 0.75f, 1e-4f);
    Step(manager, 4, 0.25f);
    EXPECT_FLOAT_EQ(restart.value, 1.0f);
    EXPECT_FLOAT_EQ(yoyo.value, 0.0f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
}

// A callback at a turning point belongs to both rounds that meet there but runs once. The way
// forward gives a and b, the way back adds just a, and the third round just b. Running them per
// round would give a, b, b, a, a, b.
TEST(Sequence, YoyoRunsCallbacksOnceAtEachTurn) {
    TweenManager manager;
    std::vector<std::string> log;
    auto seq = manager.CreateSequence(Owner::None());
    seq.AppendCallback([&] { log.push_back("a"); }).AppendInterval(0.5f).AppendCallback([&] {
        log.push_back("b");
    });
    seq.SetLoops(3, LoopType::Yoyo);
    Step(manager, 20, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b"}));
}

// Append fixes the place and length of the step, so a delay and loops set later through its handle
// change neither the 1 s duration nor the value at 0.5 s.
TEST(Sequence, TimingOfAPlacedStepIsFixed) {
    TweenManager manager;
    Field f;
    auto step = manager.To<float>(f, f.Get(), f.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    auto seq = manager.CreateSequence(Owner::None());
    seq.Append(step);
    step.SetDelay(5.0f).SetLoops(3);
    EXPECT_NEAR(seq.Duration(), 1.0f, 1e-6f);
    Step(manager, 1, 0.5f);
    EXPECT_NEAR(f.value, 0.5f, 1e-4f);
}

TEST(Sequence, EndlessLoopOfAScalePulse) {
    // Scale to 1.05, to 1, then an endless yoyo pulse (a tween with its own loops).
    TweenManager manager;
    Field scale;
    auto seq = manager.CreateSequence(Owner::None());
    seq.Append(manager.To<float>(scale, scale.Get(), scale.Set(), 1.05f, 0.5f))
        .Append(manager.To<float>(scale, scale.Get(), scale.Set(), 1.0f, 0.6f));
    seq.SetLoops(-1);
    Step(manager, 100, 0.1f);
    EXPECT_TRUE(seq.IsActive());
    EXPECT_GE(scale.value, 0.0f);
    // The small margin allows for float rounding at the peak.
    EXPECT_LE(scale.value, 1.05f + 1e-5f);
    EXPECT_EQ(seq.CompletedLoops(), 9); // 10 s over rounds of 1.1 s
}

// The ease of the sequence bends its own time before the step sees it: InQuad turns 0.5 into 0.5 *
// 0.5 = 0.25, and the linear step passes that on unchanged.
TEST(Sequence, EasedAsAWhole) {
    TweenManager manager;
    Field f;
    auto seq = manager.CreateSequence(Owner::None());
    seq.Append(manager.To<float>(f, f.Get(), f.Set(), 1.0f, 1.0f).SetEase(Ease::Linear));
    seq.SetEase(Ease::InQuad);
    Step(manager, 1, 0.5f);
    EXPECT_NEAR(f.value, 0.25f, 1e-4f);
}

TEST(Sequence, StepsCannotBeAddedOnceStarted) {
    TweenManager manager;
    int calls = 0;
    auto seq = manager.CreateSequence(Owner::None());
    seq.AppendInterval(1.0f);
    Step(manager, 1, 0.1f);
    // The sequence started in the update above, so this call adds nothing. The 20 frames after it
    // run well past the 1 s end, where the callback would have fired.
    seq.AppendCallback([&] { ++calls; });
    Step(manager, 20, 0.1f);
    EXPECT_EQ(calls, 0);
}

TEST(Sequence, KillFromInsideItsOwnCallbackStopsTheRest) {
    TweenManager manager;
    int later = 0;
    auto seq = manager.CreateSequence(Owner::None());
    // The kill happens while the manager is updating this very sequence. The first 0.1 s frame
    // also reaches the time of the later callback, so the kill has to take effect at once, within
    // that update.
    seq.AppendCallback([&] { seq.Kill(); }).AppendInterval(0.1f).AppendCallback([&] { ++later; });
    Step(manager, 5, 0.1f);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(seq.IsActive());
}

} // namespace
} // namespace engine
