/*
 * Checks what ends a subscription: the death of its owner, an owner that has already ended or is
 * missing, a disposable bag, a scheduler reset, or its own Dispose. The tests subscribe counting
 * callbacks, end the lifetime in one of these ways, then send another value or advance a private
 * scheduler by hand to see that the count stays put. Where a handle is kept, it must also report
 * itself disposed.
 */
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

// Both clocks advance by the same dt, as if the time scale were 1.
FrameTime Frame(float dt) {
    FrameTime time;
    time.deltaTime = dt;
    time.unscaledDeltaTime = dt;
    return time;
}

TEST(Lifetime, SubscriptionEndsWithItsOwner) {
    Subject<int> subject;
    int calls = 0;
    auto owner = std::make_unique<Lifetime>();
    auto subscription = subject.Subscribe(*owner, [&](int) { ++calls; });
    subject.OnNext(1);
    owner.reset();
    subject.OnNext(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(subscription.IsDisposed());
    EXPECT_FALSE(subject.HasObservers());
}

// Subscribing again sweeps out the observers whose owners died unnoticed;
// each of them removes itself from the list as it is disposed, which must
// not disturb the sweep (a screen made again after others were destroyed).
TEST(Lifetime, ANewSubscriberAfterSeveralOwnersDiedUnnoticed) {
    ReactiveProperty<bool> property(false);
    int calls = 0;
    // Held by pointer so that single owners can be destroyed in any order while the others stay.
    std::vector<std::unique_ptr<Lifetime>> owners;
    for (int i = 0; i < 5; ++i) {
        owners.push_back(std::make_unique<Lifetime>());
        property.Subscribe(*owners.back(), [&](bool) { ++calls; });
    }
    Lifetime survivor;
    property.Subscribe(survivor, [&](bool) { ++calls; });
    owners[0].reset();
    owners[2].reset();
    owners[3].reset();
    Lifetime late;
    property.Subscribe(late, [&](bool) { ++calls; });
    // Subscribing to a property delivers its current value, so seven calls have been counted by
    // now. Clearing them leaves just the deliveries of SetValue.
    calls = 0;
    property.SetValue(true);
    EXPECT_EQ(calls, 4); // owners 1 and 4, the survivor and the late one
}

TEST(Lifetime, EndedOrMissingOwnerDisposesAtOnceAndNoneLives) {
    ReactiveProperty<int> property(1);
    Lifetime owner;
    // Taken while the owner still lives, so the first case is a token that was once valid, unlike
    // the default-made token and the null pointer below.
    const LifetimeToken token = owner.Token();
    owner.End();
    int calls = 0;
    const Lifetime* missing = nullptr;
    auto dead = property.Subscribe(Owner(token), [&](int) { ++calls; });
    auto empty = property.Subscribe(Owner(LifetimeToken{}), [&](int) { ++calls; });
    auto null = property.Subscribe(missing, [&](int) { ++calls; });
    EXPECT_TRUE(dead.IsDisposed());
    EXPECT_TRUE(empty.IsDisposed());
    EXPECT_TRUE(null.IsDisposed());
    EXPECT_EQ(calls, 0); // not even the current value
    // Having no owner on purpose differs from having a missing one: this subscription lives and
    // gets the current value, the single call counted.
    auto unowned = property.Subscribe(Owner::None(), [&](int) { ++calls; });
    EXPECT_FALSE(unowned.IsDisposed());
    EXPECT_EQ(calls, 1);
}

TEST(Lifetime, TimerOfDeadOwnerIsDroppedWithoutFiring) {
    ReactiveScheduler scheduler;
    int fired = 0;
    auto owner = std::make_unique<Lifetime>();
    Observable::Interval(1.0, TimeMode::Scaled, scheduler).Subscribe(*owner, [&] { ++fired; });
    scheduler.Update(Frame(1.0f));
    owner.reset();
    // The dead owner's timer would come due again in this update; instead it is removed, which is
    // why the count is read afterwards.
    scheduler.Update(Frame(1.0f));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(scheduler.TimerCount(), 0u);
}

TEST(Lifetime, CompositeDisposableEndsAllAndLaterAdditions) {
    Subject<int> subject;
    int calls = 0;
    CompositeDisposable bag;
    subject.Subscribe(Owner::None(), [&](int) { ++calls; }).AddTo(bag);
    subject.Subscribe(Owner::None(), [&](int) { ++calls; }).AddTo(bag);
    // Clear ends what the bag holds, while Dispose also makes the bag end whatever is added later,
    // as the late subscription shows.
    bag.Clear();
    subject.OnNext(1);
    EXPECT_EQ(calls, 0);
    subject.Subscribe(Owner::None(), [&](int) { ++calls; }).AddTo(bag);
    bag.Dispose();
    // AddTo hands the subscription back, so its state can still be checked after the bag has taken
    // it.
    auto late = subject.Subscribe(Owner::None(), [&](int) { ++calls; }).AddTo(bag);
    subject.OnNext(2);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(late.IsDisposed());
}

TEST(Lifetime, CompositeDisposableEndsSubscriptionsWhenDestroyed) {
    Subject<int> subject;
    int calls = 0;
    {
        CompositeDisposable bag;
        subject.Subscribe(Owner::None(), [&](int) { ++calls; }).AddTo(bag);
    }
    subject.OnNext(1);
    EXPECT_EQ(calls, 0);
}

TEST(Lifetime, SchedulerResetEndsItsSubscriptions) {
    ReactiveScheduler scheduler;
    int fired = 0;
    auto timer =
        Observable::Timer(1.0, TimeMode::Scaled, scheduler).Subscribe(Owner::None(), [&] { ++fired; });
    scheduler.Reset();
    // Twice the due time, so a timer left behind would fire.
    scheduler.Update(Frame(2.0f));
    EXPECT_TRUE(timer.IsDisposed());
    EXPECT_EQ(fired, 0);
}

TEST(Lifetime, CreateRunsItsActionOnce) {
    int runs = 0;
    auto subscription = Subscription::Create([&] { ++runs; });
    subscription.Dispose();
    // A second Dispose must do nothing, as a handle may be disposed both by hand and by a bag.
    subscription.Dispose();
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace engine
