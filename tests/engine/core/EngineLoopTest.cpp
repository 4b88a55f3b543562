/*
 * Checks the order of phases within a frame, the time values handed to hooks, fixed steps, pausing
 * and the ways a run ends. Tests attach hooks to frame phases and step the engine directly or
 * through Engine::Run, then compare what the hooks and components recorded. Hooks stay installed
 * across Engine::Reset, so the fixture keeps their ids and removes them itself.
 */
#include "CoreTestSupport.h"

#include "engine/core/Time.h"

using namespace engine;
using namespace coretest;

namespace {

class EngineLoopTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Events().clear();
    }
    void TearDown() override {
        // A hook left behind would fire in later tests, and several of them hold references to
        // locals of a finished test.
        for (FrameHookId id : hooks) {
            Engine::RemoveFrameHook(id);
        }
        EngineTest::TearDown();
    }
    void Hook(FramePhase phase, const std::string& name) {
        // The name is captured by value because the hook runs long after this call has returned.
        hooks.push_back(Engine::AddFrameHook(phase, [name](const FrameTime&) { Events().push_back(name); }));
    }
    std::vector<FrameHookId> hooks;
};

struct Fixed : Component {
    int count = 0;
    void FixedUpdate() override { ++count; }
};

} // namespace

TEST_F(EngineLoopTest, PhasesRunInFrameOrder) {
    // Added in reverse to show the order comes from the phase, not the call.
    Hook(FramePhase::Destroy, "destroy");
    Hook(FramePhase::Render, "render");
    Hook(FramePhase::Layout, "layout");
    Hook(FramePhase::Tweens, "tweens");
    Hook(FramePhase::LateUpdate, "late");
    Hook(FramePhase::Update, "update");
    Hook(FramePhase::Timers, "timers");
    Hook(FramePhase::Input, "input");
    GameObject::Create("C")->AddComponent<Recorder>();
    Events().clear();
    // Components run before the hooks of their phase: C:Update comes before "update", and
    // C:LateUpdate before "late".
    Engine::Step(0.016f);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"input", "timers", "C:Start", "C:Update", "update", "C:LateUpdate",
                                        "late", "tweens", "layout", "render", "destroy"}));
}

TEST_F(EngineLoopTest, RemovedHookNoLongerRuns) {
    int calls = 0;
    FrameHookId id = 0;
    // id is captured by reference since its value is known only after AddFrameHook returns, when
    // the lambda already exists.
    id = Engine::AddFrameHook(FramePhase::Update, [&](const FrameTime&) {
        ++calls;
        Engine::RemoveFrameHook(id); // from inside itself
    });
    StepFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(EngineLoopTest, TimeAdvancesWithScaleAndFrames) {
    FrameTime seen;
    hooks.push_back(Engine::AddFrameHook(FramePhase::Update, [&](const FrameTime& t) { seen = t; }));
    Time::SetTimeScale(0.5f);
    // Four steps of 0.25 make 1.0 unscaled seconds. At scale 0.5 each delta is 0.125 and the game
    // time 0.5.
    StepFrames(4, 0.25f);
    EXPECT_EQ(seen.frameCount, 4);
    EXPECT_FLOAT_EQ(seen.deltaTime, 0.125f);
    EXPECT_FLOAT_EQ(seen.unscaledDeltaTime, 0.25f);
    EXPECT_DOUBLE_EQ(seen.time, 0.5);
    EXPECT_DOUBLE_EQ(seen.unscaledTime, 1.0);
}

TEST_F(EngineLoopTest, FixedStepsFollowScaledTime) {
    auto* fixed = GameObject::Create("F")->AddComponent<Fixed>();
    Time::SetFixedDeltaTime(0.02f);
    // Each frame is worth 2.5 fixed steps, so the remainder must carry over to the next frame: 0.5
    // / 0.02 = 25.
    StepFrames(10, 0.05f); // 0.5 s in 0.02 s steps
    EXPECT_EQ(fixed->count, 25);
    // With a scale of zero no game time builds up, so the count stays at 25.
    Time::SetTimeScale(0.0f);
    StepFrames(10, 0.05f);
    EXPECT_EQ(fixed->count, 25);
}

TEST_F(EngineLoopTest, AFixedFrameTimeCanChangeWhileTheRunGoesOn) {
    std::vector<float> deltas;
    hooks.push_back(Engine::AddFrameHook(FramePhase::Update, [&](const FrameTime& t) {
        deltas.push_back(t.deltaTime);
        // The change comes during the second frame, whose delta is already set, so it shows from
        // the third on.
        if (deltas.size() == 2) {
            Engine::SetFixedDelta(1.0f);
        }
    }));
    RunOptions run;
    run.maxFrames = 4;
    run.fixedDelta = 0.05f;
    Engine::Run(run);
    EXPECT_EQ(deltas, (std::vector<float>{0.05f, 0.05f, 1.0f, 1.0f}));
    // A reset goes back to the run's own frame time.
    Engine::Reset();
    // The hook has survived the reset and goes on filling this list, so the old values must go
    // first.
    deltas.clear();
    run.maxFrames = 1;
    Engine::Run(run);
    EXPECT_EQ(deltas, (std::vector<float>{0.05f}));
}

TEST_F(EngineLoopTest, PauseAndResumeReachComponentsAndListeners) {
    GameObject::Create("App")->AddComponent<Recorder>();
    std::vector<bool> heard;
    Engine::ApplicationPause().Add(engine::Owner::None(), [&](bool p) { heard.push_back(p); });
    Events().clear();
    Engine::SetPaused(true);
    // Only a change of state is announced, so this call adds nothing to either list.
    Engine::SetPaused(true); // no repeat
    Engine::SetPaused(false);
    EXPECT_EQ(Events(), (std::vector<std::string>{"App:Pause", "App:Resume"}));
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(EngineLoopTest, RunStopsAtFrameLimitSecondsOrQuitRequest) {
    GameObject::Create("Q")->AddComponent<Recorder>();
    RunOptions frames;
    frames.maxFrames = 5;
    frames.fixedDelta = 0.1f;
    EXPECT_EQ(Engine::Run(frames), 0);
    EXPECT_EQ(Time::FrameCount(), 5);
    // Reaching the frame limit ends the run like a quit: the components hear OnApplicationQuit
    // once, and the exit code is 0.
    EXPECT_EQ(CountOf("Q:Quit"), 1);

    Engine::Reset();
    RunOptions seconds;
    seconds.maxSeconds = 1.0;
    double fake = 0.0;
    // Each reading moves the clock on by a quarter second and sleep does nothing, so the
    // one-second run ends without real waiting.
    seconds.clock = [&] { return fake += 0.25; };
    seconds.sleep = [](double) {};
    Engine::Run(seconds);
    EXPECT_NEAR(Time::UnscaledNow(), 1.0, 0.02);

    Engine::Reset();
    hooks.push_back(Engine::AddFrameHook(FramePhase::Update, [](const FrameTime& t) {
        if (t.frameCount == 3) {
            Engine::RequestQuit(4);
        }
    }));
    RunOptions open;
    // Neither limit is set here, so it is the hook's request in frame 3 that ends the run, and its
    // code 4 becomes the result of Run.
    open.fixedDelta = 0.1f;
    EXPECT_EQ(Engine::Run(open), 4);
    EXPECT_EQ(Time::FrameCount(), 3);
}
