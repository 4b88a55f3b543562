/*
 * Checks when coroutines resume, what ends them and what happens when one throws. The helper
 * coroutines write their label and the current frame number to the shared event list, so an entry
 * such as "frame:end@1" proves both that a wait ended and in which frame. StartCoroutine runs a
 * task up to its first yield before it returns; from there the tests drive it with engine steps.
 * Ids and the scheduler's count show which tasks are still held.
 */
#include "CoreTestSupport.h"

#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace coretest;

namespace {

class CoroutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Events().clear();
        host = GameObject::Create("Host")->AddComponent<Recorder>();
        // Adding the recorder has already logged its Awake and OnEnable, so the list is emptied
        // again.
        Events().clear();
    }
    Recorder* host = nullptr;
};

// Both parameters are taken by value because the coroutine keeps using them after the caller's
// statement is over; a reference could dangle at the first resume.
Coroutine Mark(std::string label, YieldInstruction wait) {
    Events().push_back(label + ":begin@" + std::to_string(Time::FrameCount()));
    co_yield std::move(wait);
    Events().push_back(label + ":end@" + std::to_string(Time::FrameCount()));
}

// Never ends by itself, so it counts its resumes until something stops it. The int must outlive
// the task.
Coroutine Counter(int* counter) {
    for (;;) {
        ++*counter;
        co_yield nullptr;
    }
}

Coroutine Inner() {
    Events().push_back("inner:begin");
    co_yield WaitForNextFrame();
    Events().push_back("inner:end@" + std::to_string(Time::FrameCount()));
}

Coroutine Outer() {
    Events().push_back("outer:begin");
    co_yield Inner();
    Events().push_back("outer:after@" + std::to_string(Time::FrameCount()));
}

Coroutine Throws() {
    // The yield moves the throw out of StartCoroutine and into a later engine step.
    co_yield nullptr;
    throw std::runtime_error("task failed");
}

} // namespace

TEST_F(CoroutineTest, ScaledAndUnscaledWaitsUnderATimeScale) {
    Time::SetTimeScale(0.5f);
    host->StartCoroutine(Mark("scaled", WaitForSeconds(1.0)));
    host->StartCoroutine(Mark("real", WaitForSecondsRealtime(1.0)));
    EXPECT_EQ(Events(), (std::vector<std::string>{"scaled:begin@0", "real:begin@0"}));
    // At scale 0.5 a step of 0.1 adds 0.05 game seconds. The real wait of 1.0 is over after 10
    // steps, the scaled one after 20.
    StepFrames(20, 0.1f); // 2 real seconds, 1 game second
    EXPECT_GE(IndexOf("real:end@10"), 0);
    EXPECT_GE(IndexOf("scaled:end@20"), 0);
}

TEST_F(CoroutineTest, FrameAndConditionWaits) {
    bool flag = false;
    host->StartCoroutine(Mark("frame", WaitForNextFrame()));
    host->StartCoroutine(Mark("until", WaitUntil([&] { return flag; })));
    host->StartCoroutine(Mark("while", WaitWhile([&] { return !flag; })));
    Engine::Step(0.1f);
    EXPECT_GE(IndexOf("frame:end@1"), 0);
    // Frames 2 to 4 pass with the flag still false, so neither condition wait may end before frame
    // 5.
    StepFrames(3);
    EXPECT_EQ(IndexOf("until:end@4"), -1);
    flag = true;
    Engine::Step(0.1f);
    EXPECT_GE(IndexOf("until:end@5"), 0);
    EXPECT_GE(IndexOf("while:end@5"), 0);
}

TEST_F(CoroutineTest, EndOfFrameRunsAfterLateUpdateOfTheSameFrame) {
    struct Starter : Component {
        void Update() override {
            // Starting the task inside Update of frame 1 lets the test see it resume in that same
            // frame, after the host's LateUpdate.
            if (Time::FrameCount() == 1) {
                StartCoroutine(Mark("eof", WaitForEndOfFrame()));
            }
        }
    };
    GameObject::Create("S")->AddComponent<Starter>();
    Engine::Step(0.1f);
    EXPECT_GT(IndexOf("eof:end@1"), IndexOf("Host:LateUpdate"));
}

TEST_F(CoroutineTest, FixedUpdateWaitResumesOnTheNextFixedStep) {
    Time::SetFixedDeltaTime(0.05f);
    host->StartCoroutine(Mark("fixed", WaitForFixedUpdate()));
    Engine::Step(0.01f); // no fixed step yet
    // rfind at position 0 asks whether the last entry begins with the text; npos means it does
    // not.
    EXPECT_EQ(Events().back().rfind("fixed:end", 0), std::string::npos);
    // 0.01 + 0.05 = 0.06 passes the fixed step of 0.05, so frame 2 holds the first fixed step.
    Engine::Step(0.05f);
    EXPECT_GE(IndexOf("fixed:end@2"), 0);
}

TEST_F(CoroutineTest, NestedTaskRunsToItsEndBeforeTheCallerGoesOn) {
    host->StartCoroutine(Outer());
    EXPECT_EQ(Events(), (std::vector<std::string>{"outer:begin", "inner:begin"}));
    // One step finishes the inner task and also resumes the outer one; the return costs no extra
    // frame.
    Engine::Step(0.1f);
    EXPECT_GE(IndexOf("inner:end@1"), 0);
    EXPECT_GE(IndexOf("outer:after@1"), 0);
}

TEST_F(CoroutineTest, StoppedByCallDestroyAndDeactivation) {
    int a = 0, b = 0, c = 0, d = 0;
    const CoroutineId ida = host->StartCoroutine(Counter(&a));
    host->StartCoroutine(Counter(&b));
    GameObject* other = GameObject::Create("Other");
    auto* otherHost = other->AddComponent<Recorder>();
    otherHost->StartCoroutine(Counter(&c));
    GameObject* third = GameObject::Create("Third");
    third->AddComponent<Recorder>()->StartCoroutine(Counter(&d));
    EXPECT_EQ(CoroutineScheduler::Get().Count(), 4u);

    // Each counter is 1 from its start and 2 after this step. Stop, deactivation and destroy
    // freeze a, c and d there, while b gets three more steps and reaches 5.
    Engine::Step(0.1f);
    host->StopCoroutine(ida);
    other->SetActive(false);
    Destroy(third);
    StepFrames(3);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(d, 2) << "stops at once when the frame's destroys run";
    host->StopAllCoroutines();
    Engine::Step(0.1f);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(CoroutineScheduler::Get().Count(), 0u);

    other->SetActive(true);
    Log::SetCapture(true);
    Log::ClearCapture();
    other->SetActive(false);
    // Starting on an inactive object is refused: the id is 0, a message is logged and no counter
    // runs.
    EXPECT_EQ(otherHost->StartCoroutine(Counter(&c)), 0u);
    EXPECT_NE(Log::Captured().find("is inactive"), std::string::npos);
    Log::SetCapture(false);
}

TEST_F(CoroutineTest, TaskThatThrowsIsLoggedAndEnded) {
    Log::SetCapture(true);
    Log::ClearCapture();
    host->StartCoroutine(Throws());
    EXPECT_NO_THROW(Engine::Step(0.1f));
    EXPECT_NE(Log::Captured().find("Task on 'Host' threw: task failed"), std::string::npos);
    EXPECT_EQ(CoroutineScheduler::Get().Count(), 0u);
    Log::SetCapture(false);
}

TEST_F(CoroutineTest, TaskStoppingItselfIsSafe) {
    struct Self : Component {
        CoroutineId id = 0;
        int steps = 0;
        Coroutine Run() {
            ++steps;
            co_yield nullptr;
            ++steps;
            // Stopping from inside does not cut the body short at this call. It runs on to the
            // next yield and is not resumed, so steps stays at 2.
            StopCoroutine(id);
            co_yield nullptr;
            ++steps;
        }
        // id is assigned only when StartCoroutine returns, after the first part of Run. The yield
        // before StopCoroutine makes sure it is set by then.
        void Start() override { id = StartCoroutine(Run()); }
    };
    auto* s = GameObject::Create("Self")->AddComponent<Self>();
    StepFrames(4);
    EXPECT_EQ(s->steps, 2);
}
