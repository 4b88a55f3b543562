// Coroutines and event listeners whose owner is destroyed mid-flight. The
// tasks touch their owner through a plain pointer, so a resume after the
// owner was freed would show up under the address sanitizer.
#include "CoreTestSupport.h"

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace coretest;

namespace {

struct Worker : Component {
    std::vector<std::string> steps;
    // Points at a vector local to the test, so the log can still be read once the worker is freed.
    std::vector<std::string>* log = nullptr;
};

Worker* MakeWorker(std::vector<std::string>& log) {
    auto* worker = GameObject::Create("Worker")->AddComponent<Worker>();
    worker->log = &log;
    return worker;
}

// Destroys its own owner at once, then yields: it must never resume.
Coroutine SelfDestroying(Worker* worker) {
    worker->log->push_back("begin");
    co_yield nullptr;
    // Copied while the worker is alive: after DestroyImmediate, reading worker->log would touch
    // freed memory.
    std::vector<std::string>* log = worker->log;
    DestroyImmediate(worker->GetGameObject());
    log->push_back("destroyed");
    co_yield nullptr;
    log->push_back("resumed");
}

// Has no end of its own; only the death of its owner stops it.
Coroutine Inner(Worker* worker) {
    for (;;) {
        worker->log->push_back("inner");
        co_yield nullptr;
    }
}

// Yielding a coroutine makes the outer one wait for it. Inner doesn't return, so "outer" is not
// logged in the normal run either.
Coroutine Outer(Worker* worker) {
    co_yield Inner(worker);
    worker->log->push_back("outer");
}

Coroutine WaitsOnItsOwner(Worker* worker) {
    // The predicate reads through worker each time it is asked, so asking it after the owner is
    // freed would be a use after free. Nothing else fills the log, so the size stays at 0 and the
    // wait can't end by itself.
    YieldInstruction wait = WaitUntil([worker] { return worker->log->size() > 100; });
    co_yield std::move(wait);
    worker->log->push_back("done");
}

class OwnerDeathCoroutine : public EngineTest {};

TEST_F(OwnerDeathCoroutine, TaskThatDestroysItsOwnerIsNeverResumed) {
    std::vector<std::string> log;
    Worker* worker = MakeWorker(log);
    worker->StartCoroutine(SelfDestroying(worker));
    StepFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "destroyed"}));
    // The scheduler has to drop the task, not just skip it on each frame.
    EXPECT_EQ(CoroutineScheduler::Get().Count(), 0u);
}

TEST_F(OwnerDeathCoroutine, NestedTaskStopsWithItsOwner) {
    std::vector<std::string> log;
    Worker* worker = MakeWorker(log);
    worker->StartCoroutine(Outer(worker));
    StepFrames(2);
    // Compared with a snapshot, so the test doesn't depend on how many lines two frames produce.
    // Inner may not log once more, even in the frame that carries out the deferred Destroy.
    const std::size_t before = log.size();
    Destroy(worker->GetGameObject());
    StepFrames(5);
    EXPECT_EQ(log.size(), before);
    EXPECT_EQ(CoroutineScheduler::Get().Count(), 0u);
}

TEST_F(OwnerDeathCoroutine, WaitConditionOfADestroyedOwnerIsNotAsked) {
    std::vector<std::string> log;
    Worker* worker = MakeWorker(log);
    worker->StartCoroutine(WaitsOnItsOwner(worker));
    StepFrames(2);
    DestroyImmediate(worker->GetGameObject());
    StepFrames(5);
    EXPECT_TRUE(log.empty());
}

class OwnerDeathEvent : public EngineTest {};

// The object that holds the event is destroyed by one of its listeners.
struct Alarm : Component {
    // Lives inside the component, so destroying the component frees the event while Raise is still
    // working on it.
    Event<int> rang;
};

TEST_F(OwnerDeathEvent, ListenerMayDestroyTheEventsHolder) {
    std::vector<std::string> log;
    auto* alarm = GameObject::Create("Alarm")->AddComponent<Alarm>();
    alarm->rang.Add(*alarm, [alarm, &log](int) {
        log.push_back("first");
        DestroyImmediate(alarm->GetGameObject());
    });
    // This listener has no owner that could die, yet it must not run: the event that held it is
    // gone after the first one.
    alarm->rang.Add(Owner::None(), [&log](int) { log.push_back("second"); });
    alarm->rang.Raise(1);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
}

TEST_F(OwnerDeathEvent, PauseListenerOfADestroyedOwnerIsDropped) {
    std::vector<std::string> log;
    Worker* worker = MakeWorker(log);
    // This event belongs to the engine and outlives the worker, so the listener has to be dropped
    // through its owner.
    Engine::ApplicationPause().Add(
        *worker, [worker](bool paused) { worker->log->push_back(paused ? "pause" : "resume"); });
    Engine::SetPaused(true);
    DestroyImmediate(worker->GetGameObject());
    Engine::SetPaused(false);
    EXPECT_EQ(log, std::vector<std::string>{"pause"});
    // Listeners of dead owners are removed from the event, not merely passed over.
    EXPECT_EQ(Engine::ApplicationPause().Count(), 0u);
}

// The owner is destroyed in the frame's destroy phase, before the actions run.
TEST_F(OwnerDeathEvent, EndOfFrameActionOfAnOwnerDestroyedThatFrameIsDropped) {
    std::vector<std::string> log;
    Worker* worker = MakeWorker(log);
    const FrameHookId hook = Engine::AddFrameHook(FramePhase::Update, [worker](const FrameTime&) {
        Engine::AtEndOfFrame(*worker, [worker] { worker->log->push_back("late"); });
        Destroy(worker->GetGameObject());
    });
    StepFrames(1);
    // The hook holds a plain pointer to the worker, now destroyed, so it must be gone before
    // another frame runs.
    Engine::RemoveFrameHook(hook);
    EXPECT_TRUE(log.empty());
}

TEST_F(OwnerDeathEvent, SceneLoadCallbackOfAnOwnerTheLoadDestroyedIsDropped) {
    // An empty builder: the load makes nothing, and what matters is that it destroys the worker.
    SceneManager::Register("Next", [] {});
    std::vector<std::string> log;
    Worker* worker = MakeWorker(log);
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Next");
    op->OnCompleted(*worker, [worker] { worker->log->push_back("loaded"); });
    bool kept = false;
    // The control case: it shows that completion callbacks did run, so the empty log is due to the
    // dead owner.
    op->OnCompleted(Owner::None(), [&kept] { kept = true; });
    StepFrames(3);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(kept);
    EXPECT_TRUE(log.empty());
}

TEST_F(OwnerDeathEvent, ListenerAddedDuringARaiseWaitsForTheNext) {
    Event<> event;
    int later = 0;
    // Each raise adds one more inner listener. The first raise adds A and later stays 0; the
    // second adds B, which waits, and runs A, so later is 1.
    event.Add(Owner::None(), [&] { event.Add(Owner::None(), [&] { ++later; }); });
    event.Raise();
    EXPECT_EQ(later, 0);
    event.Raise();
    EXPECT_EQ(later, 1);
}

} // namespace
