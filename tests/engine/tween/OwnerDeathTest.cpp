// Tweens whose owner is destroyed while they run, from outside and from
// inside their own callbacks. The callbacks touch the owner through a plain
// pointer, so a callback that ran after the owner was freed would show up
// under the address sanitizer.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class OwnerDeathTween : public ::testing::Test {
protected:
    // Tweens here live in the default manager, so a reset keeps one test's leftovers out of the
    // next.
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine::Step(0.1f);
    }
};

// Every write goes into the log, so a setter that runs too late shows up as an extra entry. The
// log has to be set before the first write and must outlive the component, which does not own it.
struct Gauge : Component {
    float level = 0.0f;
    std::vector<std::string>* log = nullptr;
    float Level() const { return level; }
    void SetLevel(float v) {
        level = v;
        log->push_back("set");
    }
};

Gauge* MakeGauge(std::vector<std::string>& log) {
    auto* gauge = GameObject::Create("Gauge")->AddComponent<Gauge>();
    gauge->log = &log;
    return gauge;
}

TEST_F(OwnerDeathTween, PropertyTweenStopsWhenItsObjectIsDestroyed) {
    std::vector<std::string> log;
    Gauge* gauge = MakeGauge(log);
    Tween tween = TweenProperty(*gauge, &Gauge::Level, &Gauge::SetLevel, 1.0f, 1.0f)
                      .OnComplete([gauge] { gauge->log->push_back("complete"); })
                      .OnKill([gauge] { gauge->log->push_back("kill"); });
    Frames(2);
    ASSERT_FALSE(log.empty());
    DestroyImmediate(gauge->GetGameObject());
    // Counted after the destruction, so the 20 frames that follow, two seconds for a one-second
    // tween, must add nothing: no write, no completion and no kill. From here on only log may be
    // read, as gauge is gone.
    const std::size_t before = log.size();
    Frames(20);
    EXPECT_EQ(log.size(), before);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(TweenManager::Default().ActiveCount(), 0u);
}

// Each kind of callback destroys the owner at once; none after it may run.
TEST_F(OwnerDeathTween, CallbackThatDestroysTheOwnerIsTheLastToRun) {
    const std::vector<std::string> kinds = {"start", "update", "step", "complete"};
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        Engine::Reset();
        std::vector<std::string> log;
        Gauge* gauge = MakeGauge(log);
        // Makes a callback that records its name and, when that is the kind under test, destroys
        // the owner. The entry is written first, because gauge must not be touched once the object
        // is destroyed.
        auto end = [gauge, kind](const char* name) {
            return [gauge, kind, name] {
                gauge->log->push_back(name);
                if (kind == name)
                    DestroyImmediate(gauge->GetGameObject());
            };
        };
        Tween tween = TweenProperty(*gauge, &Gauge::Level, &Gauge::SetLevel, 1.0f, 0.3f)
                          .OnStart(end("start"))
                          .OnUpdate(end("update"))
                          .OnStepComplete(end("step"))
                          .OnComplete(end("complete"))
                          .OnKill([gauge] { gauge->log->push_back("kill"); });
        Frames(10);
        ASSERT_FALSE(log.empty());
        // The last entry has to be the callback that destroyed the owner. For "start" this also
        // rules out the first write, and for "complete" the kill callback that would normally
        // follow.
        EXPECT_EQ(log.back(), kind);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(OwnerDeathTween, SequenceStepsStopWhenAStepDestroysTheOwner) {
    std::vector<std::string> log;
    Gauge* gauge = MakeGauge(log);
    Sequence sequence = TweenManager::Default().CreateSequence(*gauge);
    // The callbacks have no length, so all three fall due at the same moment. The sequence must
    // notice the owner's death between two of them, not just at the next frame, or "after" would
    // use a freed gauge.
    sequence.AppendCallback([gauge] { gauge->log->push_back("first"); })
        .AppendCallback([gauge] { DestroyImmediate(gauge->GetGameObject()); })
        .AppendCallback([gauge] { gauge->log->push_back("after"); })
        .Append(TweenProperty(*gauge, &Gauge::Level, &Gauge::SetLevel, 1.0f, 0.2f));
    Frames(10);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(OwnerDeathTween, DelayedCallOfADestroyedOwnerNeverRuns) {
    std::vector<std::string> log;
    Gauge* gauge = MakeGauge(log);
    TweenManager::Default().DelayedCall(*gauge, 0.5f, [gauge] { gauge->log->push_back("late"); });
    // Destroyed before any frame has run, and the ten frames last 1 s, well past the 0.5 s delay.
    Destroy(gauge->GetGameObject());
    Frames(10);
    EXPECT_TRUE(log.empty());
}

TEST_F(OwnerDeathTween, MissingObjectMakesNoTween) {
    Gauge* missing = nullptr;
    // A null pointer gives an inert handle, and nothing is added to the manager, so callers need
    // no check of their own.
    Tween tween = TweenProperty(missing, &Gauge::Level, &Gauge::SetLevel, 1.0f, 0.2f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(TweenManager::Default().ActiveCount(), 0u);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Reuses the fixture's resets and Frames under a suite name of its own.
class FrameGuardTween : public OwnerDeathTween {};

TEST_F(FrameGuardTween, ThrowingTweenCallbackEndsOnlyItsTweenAndFramesGoOn) {
    std::vector<std::string> log;
    Gauge* broken = MakeGauge(log);
    Gauge* steady = MakeGauge(log);
    // Throws a plain int, so a handler for std::exception alone would not catch it.
    Tween bad = TweenProperty(*broken, &Gauge::Level, &Gauge::SetLevel, 1.0f, 1.0f).OnUpdate([] { throw 1; });
    Tween good = TweenProperty(*steady, &Gauge::Level, &Gauge::SetLevel, 1.0f, 0.5f);
    Frames(10);
    // The frame must be closed properly although a callback threw inside it. The steady gauge
    // reaches 1 because its 0.5 s fit in the ten frames.
    EXPECT_FALSE(Engine::InFrame());
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FLOAT_EQ(steady->level, 1.0f);
}

} // namespace
} // namespace engine
