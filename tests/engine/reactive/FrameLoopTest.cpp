/*
 * Drives reactive timers, subjects and properties through whole engine frames instead of a private
 * scheduler. Subscriptions are tied to components, objects are destroyed between or during
 * deliveries, and the checks look at what was delivered and at how many timers the default
 * scheduler still holds. That scheduler, the time scale and the game objects are reached through
 * static calls, so the shared fixture resets the engine on both sides of each test.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class ReactiveFrameLoop : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    // The default scheduler may still hold callbacks that capture locals of the finished test by
    // reference, such as the interval of the first test, so they must go before another test steps
    // the engine.
    void TearDown() override { Engine::Reset(); }
};

struct Listener : Component {
    Subject<int>* source = nullptr;
    std::vector<int>* got = nullptr;
    void Awake() override {}
    void Start() override {
        // Dereferences source, so both pointers must be set before Start runs. The returned handle
        // is dropped; passing *this as the owner is what ends the subscription together with the
        // component.
        source->Subscribe(*this, [this](int v) { got->push_back(v); });
    }
};

TEST_F(ReactiveFrameLoop, DefaultSchedulerRunsInTheTimersPhase) {
    int fires = 0;
    Observable::Interval(0.5).Subscribe(Owner::None(), [&] { ++fires; });
    // Ten frames of 0.1 s make 1 s, so a 0.5 s interval comes due twice.
    for (int i = 0; i < 10; ++i)
        Engine::Step(0.1f);
    EXPECT_EQ(fires, 2);
}

TEST_F(ReactiveFrameLoop, ScaledTimerWaitsWhileTheTimeScaleIsZero) {
    int scaled = 0, unscaled = 0;
    Observable::Timer(0.3).Subscribe(Owner::None(), [&] { ++scaled; });
    Observable::Timer(0.3, TimeMode::Unscaled).Subscribe(Owner::None(), [&] { ++unscaled; });
    // Set after both subscriptions, so the scale has to be applied frame by frame, not when a
    // timer is created. Five frames then give 0.5 s of unscaled time, past the 0.3 s due time, and
    // no scaled time.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 5; ++i)
        Engine::Step(0.1f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    Time::SetTimeScale(1.0f);
    for (int i = 0; i < 5; ++i)
        Engine::Step(0.1f);
    EXPECT_EQ(scaled, 1);
}

TEST_F(ReactiveFrameLoop, ResetDropsPendingTimers) {
    int fires = 0;
    Observable::Timer(0.1).Subscribe(Owner::None(), [&] { ++fires; });
    Engine::Reset();
    // Longer than the 0.1 s due time, so a timer that survived the reset would fire here.
    Engine::Step(0.2f);
    EXPECT_EQ(fires, 0);
    EXPECT_EQ(ReactiveScheduler::Default().TimerCount(), 0u);
}

TEST_F(ReactiveFrameLoop, SubscriptionEndsWhenItsComponentIsDestroyed) {
    Subject<int> source;
    std::vector<int> got;
    auto* object = GameObject::Create("Listener");
    auto* listener = object->AddComponent<Listener>();
    listener->source = &source;
    listener->got = &got;
    // The first frame runs Start, which subscribes; a value sent before it would find no observer.
    Engine::Step(0.016f);
    source.OnNext(1);
    Destroy(object);
    // Gives the engine a frame to carry out the destruction before the second value is sent.
    Engine::Step(0.016f);
    source.OnNext(2);
    EXPECT_EQ(got, (std::vector<int>{1}));
    EXPECT_FALSE(source.HasObservers());
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Subscriptions whose owner is destroyed mid-flight, or that throw.
class OwnerDeathSubscription : public ReactiveFrameLoop {};

struct Watcher : Component {
    std::vector<std::string>* log = nullptr;
};

Watcher* MakeWatcher(const char* name, std::vector<std::string>& log) {
    auto* watcher = GameObject::Create(name)->AddComponent<Watcher>();
    // Keeps the address only, so the log must outlive the subscriptions that write through the
    // watcher.
    watcher->log = &log;
    return watcher;
}

TEST_F(OwnerDeathSubscription, TimerOfADestroyedOwnerNeverFires) {
    std::vector<std::string> log;
    Watcher* watcher = MakeWatcher("Watcher", log);
    // The handle is dropped at once: the owner alone ends the subscription.
    Observable::Interval(0.1).Subscribe(*watcher, [watcher] { watcher->log->push_back("tick"); });
    Engine::Step(0.1f);
    Engine::Step(0.1f);
    DestroyImmediate(watcher->GetGameObject());
    // Compares against a count taken after the destruction, so the test does not depend on how
    // many ticks the first two frames gave. From here on watcher dangles, and a late tick would
    // dereference it.
    const std::size_t before = log.size();
    for (int i = 0; i < 5; ++i)
        Engine::Step(0.1f);
    EXPECT_EQ(log.size(), before);
    EXPECT_EQ(ReactiveScheduler::Default().TimerCount(), 0u);
}

TEST_F(OwnerDeathSubscription, SubscriberThatDestroysTheNextOnesOwnerStopsIt) {
    std::vector<std::string> log;
    Subject<int> subject;
    Watcher* first = MakeWatcher("First", log);
    Watcher* second = MakeWatcher("Second", log);
    // Subscribed first so that it runs first: the second watcher dies while OnNext is still under
    // way, and its callback would read a destroyed component.
    subject.Subscribe(*first, [second](int) { DestroyImmediate(second->GetGameObject()); });
    subject.Subscribe(*second, [second](int) { second->log->push_back("second"); });
    subject.OnNext(1);
    EXPECT_TRUE(log.empty());
}

class FrameGuardReactive : public ReactiveFrameLoop {};

TEST_F(FrameGuardReactive, ThrowingSubscriberIsUnsubscribedAndTheOthersGetTheValue) {
    std::vector<std::string> log;
    Subject<int> subject;
    Watcher* watcher = MakeWatcher("Watcher", log);
    // Throws an int, so a handler that catches just std::exception would let it through.
    auto bad = subject.Subscribe(*watcher, [](int) { throw 3; });
    subject.Subscribe(*watcher, [watcher](int v) { watcher->log->push_back(std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_TRUE(bad.IsDisposed());
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2"}));
    Observable::Timer(0.1).Subscribe(*watcher, [] { throw std::string("timer"); });
    for (int i = 0; i < 3; ++i)
        Engine::Step(0.1f);
    // The timer callback threw inside a frame; the frame must still have been closed, and the
    // timer dropped.
    EXPECT_FALSE(Engine::InFrame());
    EXPECT_EQ(ReactiveScheduler::Default().TimerCount(), 0u);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// A component that holds a property its subscribers watch.
struct Holder : Component {
    ReactiveProperty<std::string> name{"first"};
};

TEST_F(OwnerDeathSubscription, SubscriberMayDestroyThePropertysHolder) {
    std::vector<std::string> log;
    auto* holder = GameObject::Create("Holder")->AddComponent<Holder>();
    Watcher* watcher = MakeWatcher("Watcher", log);
    // Subscribing delivers "first" at once, which does not match, so the holder survives until
    // SetValue. The property is a member of the holder and is therefore destroyed in the middle of
    // its own SetValue, yet the watcher subscribed after this one must still get "second".
    holder->name.Subscribe(*watcher, [holder](const std::string& v) {
        if (v == "second")
            DestroyImmediate(holder->GetGameObject());
    });
    holder->name.Subscribe(*watcher, [watcher](const std::string& v) { watcher->log->push_back(v); });
    holder->name.SetValue("second");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // Looked up by name because the holder pointer dangles by now.
    EXPECT_EQ(GameObject::FindByName("Holder"), nullptr);
}

} // namespace
} // namespace engine
