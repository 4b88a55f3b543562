/*
 * Covers the ways a tween can end early: killed or completed by target, by id or all at once, cut
 * off by the death of a linked owner, or stopped by a throwing callback. Each test builds its own
 * manager and steps it by hand, so no state carries over. Field supplies the getter and setter and
 * records the value and the number of writes, which shows whether a tween still touches its
 * target.
 */
#include "TweenTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace engine {
namespace {

using test::Field;
using test::Step;

TEST(Kill, ByTargetStopsOnlyThatTargetsTweens) {
    TweenManager manager;
    Field a, b;
    int killed = 0;
    manager.To<float>(a, a.Get(), a.Set(), 1.0f, 1.0f).OnKill([&] { ++killed; });
    manager.To<float>(b, b.Get(), b.Set(), 1.0f, 1.0f);
    Step(manager, 1, 0.1f);
    EXPECT_EQ(manager.KillByTarget(&a), 1);
    EXPECT_EQ(killed, 1);
    // The value stays where the kill left it: it neither jumps to the end nor returns to the
    // start.
    const float held = a.value;
    Step(manager, 1, 0.1f);
    EXPECT_FLOAT_EQ(a.value, held);
    EXPECT_TRUE(manager.IsTweeningByTarget(&b));
    EXPECT_FALSE(manager.IsTweeningByTarget(&a));
}

TEST(Kill, ByIdWithAndWithoutCompletion) {
    TweenManager manager;
    Field gauge, other;
    bool completed = false;
    manager.To<float>(gauge, gauge.Get(), gauge.Set(), 0.5f, 0.5f).SetId("UpdateGauge").OnComplete([&] {
        completed = true;
    });
    manager.To<float>(other, other.Get(), other.Set(), 1.0f, 0.5f).SetId(7);
    Step(manager, 1, 0.1f);
    // Without the second argument the tween just stops, and no completion is reported.
    EXPECT_EQ(manager.KillById("UpdateGauge"), 1);
    EXPECT_FALSE(completed);
    // Passing true finishes the tween first, so other jumps to 1 although only 0.1 of its 0.5 s
    // has passed.
    EXPECT_EQ(manager.KillById(7, true), 1);
    EXPECT_FLOAT_EQ(other.value, 1.0f);
    // The tween with this id is already gone, so nothing is counted.
    EXPECT_EQ(manager.KillById("UpdateGauge"), 0);
}

TEST(Complete, ByTargetJumpsToTheEndAndFiresCallbacks) {
    TweenManager manager;
    Field f;
    int completes = 0, kills = 0;
    manager.To<float>(f, f.Get(), f.Set(), 3.0f, 1.0f)
        .SetDelay(1.0f)
        .OnComplete([&] { ++completes; })
        .OnKill([&] { ++kills; });
    // The tween is still inside its one-second delay, yet it goes straight to 3. Completion also
    // ends it, so the kill callback fires too.
    EXPECT_EQ(manager.CompleteByTarget(&f), 1);
    EXPECT_FLOAT_EQ(f.value, 3.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(manager.ActiveCount(), 0u);
}

TEST(Complete, AllSkipsEndlessLoops) {
    TweenManager manager;
    Field finite, endless;
    manager.To<float>(finite, finite.Get(), finite.Set(), 1.0f, 1.0f);
    // A loop count of -1 never ends, so there is no final value to jump to. CompleteAll leaves it
    // running and does not count it, Complete on its handle returns false, and only a kill stops
    // it.
    auto pulse =
        manager.To<float>(endless, endless.Get(), endless.Set(), 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    EXPECT_EQ(manager.CompleteAll(), 1);
    EXPECT_FLOAT_EQ(finite.value, 1.0f);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_FALSE(pulse.Complete());
    EXPECT_EQ(manager.KillAll(), 1);
    EXPECT_FALSE(pulse.IsActive());
}

TEST(Complete, SequenceRunsEveryCallbackOnTheWay) {
    TweenManager manager;
    Field f;
    int calls = 0;
    auto seq = manager.CreateSequence(Owner::None());
    // The tween, the pause and both callbacks lie along one timeline. Completing must pass through
    // all of it, so both callbacks run though no time was stepped, and the whole counts as one
    // tween.
    seq.Append(manager.To<float>(f, f.Get(), f.Set(), 2.0f, 1.0f))
        .AppendCallback([&] { ++calls; })
        .AppendInterval(1.0f)
        .AppendCallback([&] { ++calls; });
    seq.SetId("seq");
    EXPECT_EQ(manager.CompleteById("seq"), 1);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(f.value, 2.0f);
}

TEST(TargetDeath, KillsWithoutAnyCallbackAndNeverWritesAgain) {
    TweenManager manager;
    // Held by pointer so that it can end in the middle of the test. The field itself lives on,
    // which makes any late write countable.
    auto owner = std::make_unique<Lifetime>();
    Field f;
    bool completed = false, killed = false;
    manager.To<float>(f, f.Get(), f.Set(), 1.0f, 1.0f)
        .SetLink(Owner(owner->Token()))
        .OnComplete([&] { completed = true; })
        .OnKill([&] { killed = true; });
    Step(manager, 1, 0.1f);
    const int writes = f.writes;
    owner.reset();
    Step(manager, 20, 0.1f);
    EXPECT_EQ(f.writes, writes);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(killed); // the callback may belong to the owner that is gone
    EXPECT_EQ(manager.ActiveCount(), 0u);
}

TEST(TargetDeath, CompleteOfADeadTargetKillsWithoutCompletion) {
    TweenManager manager;
    Lifetime owner;
    Field f;
    bool completed = false;
    manager.To<float>(f, f.Get(), f.Set(), 1.0f, 1.0f).SetLink(Owner(owner.Token())).OnComplete([&] {
        completed = true;
    });
    owner.End();
    // The dead tween is counted because it was ended, but it neither writes its final value nor
    // reports completion.
    EXPECT_EQ(manager.CompleteAll(), 1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(f.writes, 0);
}

TEST(TargetDeath, AStepsDeadTargetEndsItsSequence) {
    TweenManager manager;
    auto stamp = std::make_unique<Lifetime>();
    Field a, b;
    int afterDeath = 0;
    auto seq = manager.CreateSequence(Owner::None());
    seq.Append(manager.To<float>(a, a.Get(), a.Set(), 1.0f, 1.0f).SetLink(Owner(stamp->Token())))
        .Append(manager.To<float>(b, b.Get(), b.Set(), 1.0f, 1.0f))
        .AppendCallback([&] { ++afterDeath; });
    // Stops halfway through the first step, so the link dies while that step is running. The
    // sequence must end there and not skip ahead: the second tween never writes and the callback
    // never runs.
    Step(manager, 1, 0.5f);
    stamp.reset();
    Step(manager, 10, 0.5f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(b.writes, 0);
    EXPECT_EQ(afterDeath, 0);
}

TEST(TargetDeath, LinkedOwnerEndsADelayedCall) {
    TweenManager manager;
    auto overlay = std::make_unique<Lifetime>();
    int calls = 0;
    // The call has no owner of its own, so the link alone has to stop it.
    manager.DelayedCall(Owner::None(), 1.0f, [&] { ++calls; }).SetLink(Owner(overlay->Token()));
    overlay.reset();
    Step(manager, 20, 0.1f);
    EXPECT_EQ(calls, 0);
}

TEST(Kill, ThrowingCallbackEndsOnlyItsTween) {
    TweenManager manager;
    Field f;
    auto bad = manager.DelayedCall(Owner::None(), 0.1f, [] { throw std::runtime_error("x"); });
    auto good = manager.To<float>(f, f.Get(), f.Set(), 1.0f, 1.0f);
    // The first step reaches the 0.1 s at which the call throws. The exception must not escape
    // Step, and the other tween must go on moving.
    Step(manager, 2, 0.1f);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
    EXPECT_GT(f.value, 0.0f);
}

TEST(Handle, EndedTweenHandleIsInert) {
    TweenManager manager;
    Field f;
    auto t = manager.To<float>(f, f.Get(), f.Set(), 1.0f, 0.1f);
    Step(manager, 1, 0.1f);
    EXPECT_FALSE(t.IsActive());
    // A handle may outlive its tween, so calls on it have to do nothing. The same holds for a
    // handle that never had a tween.
    t.SetLoops(3).Pause();
    t.Kill();
    EXPECT_FALSE(t.Complete());
    Tween empty;
    empty.SetEase(Ease::Linear).Kill();
    EXPECT_FALSE(empty.IsActive());
}

} // namespace
} // namespace engine
