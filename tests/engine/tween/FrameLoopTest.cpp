/*
 * Drives the process-wide tween manager through whole engine frames instead of updating it
 * directly. This shows that Engine::Step advances tweens, that the time scale reaches them, and
 * that destroying an object or resetting the engine ends them.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class TweenFrameLoop : public ::testing::Test {
protected:
    // The default manager outlives a single test. Resetting on both sides drops leftover tweens,
    // whose callbacks refer to local variables of a test that has returned.
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

struct Fader : Component {
    float alpha = 1.0f;
};

TEST_F(TweenFrameLoop, DefaultManagerRunsInTheTweensPhase) {
    float value = 0.0f;
    TweenManager::Default()
        .Float(Owner::None(), 0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
        .SetEase(Ease::Linear);
    // Five frames of 0.1 s are half of the one-second tween, and linear easing makes that 0.5.
    for (int i = 0; i < 5; ++i)
        Engine::Step(0.1f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenFrameLoop, UnscaledDelayedCallIgnoresTheTimeScale) {
    int scaled = 0, unscaled = 0;
    TweenManager::Default().DelayedCall(Owner::None(), 0.3f, [&] { ++scaled; });
    TweenManager::Default().DelayedCall(
        Owner::None(), 0.3f, [&] { ++unscaled; }, true);
    // With the scale at 0 the scaled call never gets nearer to its 0.3 s, while the unscaled one
    // sees 0.5 s pass. The scale is global, so it is set back to 1 below.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 5; ++i)
        Engine::Step(0.1f);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
}

TEST_F(TweenFrameLoop, TweenDiesWithItsComponent) {
    auto* object = GameObject::Create("Image");
    auto* fader = object->AddComponent<Fader>();
    bool killed = false, completed = false;
    TweenManager::Default()
        .To<float>(
            *fader, [fader] { return fader->alpha; }, [fader](const float& a) { fader->alpha = a; }, 0.0f,
            1.0f)
        .OnKill([&] { killed = true; })
        .OnComplete([&] { completed = true; });
    Engine::Step(0.1f);
    EXPECT_TRUE(TweenManager::Default().IsTweeningByTarget(fader));
    Destroy(object);
    // Two seconds, twice the tween's length, so it would have completed had it survived its
    // component.
    for (int i = 0; i < 20; ++i)
        Engine::Step(0.1f);
    EXPECT_FALSE(killed);
    EXPECT_FALSE(completed);
    EXPECT_EQ(TweenManager::Default().ActiveCount(), 0u);
}

TEST_F(TweenFrameLoop, ResetDropsTweensWithoutCallbacks) {
    int calls = 0;
    // Both callbacks raise the same counter, so zero rules out the kill callback as well as the
    // call itself.
    TweenManager::Default().DelayedCall(Owner::None(), 0.1f, [&] { ++calls; }).OnKill([&] { ++calls; });
    Engine::Reset();
    Engine::Step(0.2f);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace engine
