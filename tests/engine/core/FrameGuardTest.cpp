// A callback of every kind throws, a standard exception or anything else;
// the frame it was in finishes and the engine keeps stepping.
#include "CoreTestSupport.h"

#include "engine/core/Coroutine.h"
#include "engine/core/SceneManager.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using namespace coretest;

namespace {

// Counts its updates: the proof that frames still run.
struct Ticker : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

// Runs a hook from inside its first Update (inside a frame, like game code).
struct Once : Component {
    // Receives the component itself, so an action can start coroutines or reach the object.
    std::function<void(Once&)> action;
    bool done = false;
    void Update() override {
        if (!done) {
            // Set before the call: an action that throws would otherwise leave done false and run
            // again every frame.
            done = true;
            action(*this);
        }
    }
};

// What the throwing callbacks throw.
enum class Thrown { Standard, Other };

// The noreturn mark lets a lambda with a bool result call this and have no return statement.
[[noreturn]] void Throw(Thrown kind) {
    if (kind == Thrown::Standard) {
        throw std::runtime_error("broken callback");
    }
    // An int does not derive from std::exception, so a handler for that type misses it and only a
    // catch-all stops it.
    throw 42;
}

Coroutine ThrowingTask(Thrown kind) {
    // Waiting first puts the throw into a later resume instead of the StartCoroutine call.
    co_yield nullptr;
    Throw(kind);
}

Coroutine WaitOnThrowingCondition(Thrown kind) {
    // Here the condition throws when it is checked, not the body of the coroutine.
    YieldInstruction wait = WaitUntil([kind]() -> bool { Throw(kind); });
    co_yield std::move(wait);
}

struct Throwing : Component {
    // The flags are off at first and are set after AddComponent returns. That is early enough, as
    // Start waits for the next frame.
    Thrown kind = Thrown::Standard;
    bool inStart = false;
    bool inDestroy = false;
    void Start() override {
        if (inStart) {
            Throw(kind);
        }
    }
    void OnDestroy() override {
        if (inDestroy) {
            Throw(kind);
        }
    }
};

struct Case {
    const char* name;
    // Sets up one throwing callback; the throw itself comes when the test steps the engine.
    std::function<void(Thrown)> arm;
};

void InFrame(std::function<void(Once&)> action) {
    // The action is assigned after the component exists but before any step, so the first Update
    // finds it in place.
    GameObject::Create("Once")->AddComponent<Once>()->action = std::move(action);
}

const std::vector<Case>& Cases() {
    // Built once and used for both kinds of throw. The arm functions capture nothing, so no state
    // passes from one round to the next through them.
    static const std::vector<Case> cases = {
        {"SceneLoaded listener",
         [](Thrown kind) {
             // The builder is empty, which leaves the listener as the one thing that throws.
             SceneManager::Register("GuardScene", [] {});
             SceneManager::SceneLoaded().Add(Owner::None(), [kind](const std::string&) { Throw(kind); });
             InFrame([](Once&) { SceneManager::LoadScene("GuardScene"); });
         }},
        {"scene builder",
         [](Thrown kind) {
             SceneManager::Register("GuardScene", [kind] { Throw(kind); });
             InFrame([](Once&) { SceneManager::LoadScene("GuardScene"); });
         }},
        {"end-of-frame action",
         [](Thrown kind) {
             InFrame([kind](Once&) { Engine::AtEndOfFrame(Owner::None(), [kind] { Throw(kind); }); });
         }},
        {"frame hook",
         [](Thrown kind) {
             const FrameHookId id =
                 Engine::AddFrameHook(FramePhase::LateUpdate, [kind](const FrameTime&) { Throw(kind); });
             // The hook would throw in each frame and also survive Engine::Reset, so an
             // end-of-frame action queued from the first Update takes it off.
             InFrame(
                 [id](Once&) { Engine::AtEndOfFrame(Owner::None(), [id] { Engine::RemoveFrameHook(id); }); });
         }},
        {"coroutine",
         [](Thrown kind) { InFrame([kind](Once& self) { self.StartCoroutine(ThrowingTask(kind)); }); }},
        {"coroutine wait condition",
         [](Thrown kind) {
             InFrame([kind](Once& self) { self.StartCoroutine(WaitOnThrowingCondition(kind)); });
         }},
        {"message handler",
         [](Thrown kind) {
             InFrame([kind](Once& self) {
                 self.RegisterMessage("Poke", [kind] { Throw(kind); });
                 self.GetGameObject()->SendMessage("Poke", {});
             });
         }},
        {"Start",
         [](Thrown kind) {
             auto* c = GameObject::Create("Throwing")->AddComponent<Throwing>();
             c->kind = kind;
             c->inStart = true;
         }},
        {"OnDestroy",
         [](Thrown kind) {
             auto* c = GameObject::Create("Throwing")->AddComponent<Throwing>();
             c->kind = kind;
             c->inDestroy = true;
             // The raw pointer is still good here, as nothing destroys the object before this
             // first Update.
             InFrame([c](Once&) { Destroy(c->GetGameObject()); });
         }},
        {"ApplicationPause listener",
         [](Thrown kind) {
             Engine::ApplicationPause().Add(Owner::None(), [kind](bool) { Throw(kind); });
             InFrame([](Once&) {
                 // Both changes reach the listener, so it throws twice in one frame, and the
                 // engine ends up unpaused.
                 Engine::SetPaused(true);
                 Engine::SetPaused(false);
             });
         }},
    };
    return cases;
}

class FrameGuard : public EngineTest {};

TEST_F(FrameGuard, EveryKindOfCallbackMayThrowAndTheEngineKeepsStepping) {
    for (const Case& c : Cases()) {
        // Each case runs once per kind of throw, and the trace names the round that failed.
        for (Thrown kind : {Thrown::Standard, Thrown::Other}) {
            SCOPED_TRACE(std::string(c.name) + (kind == Thrown::Standard ? " (std)" : " (other)"));
            Engine::Reset();
            auto* ticker = GameObject::Create("Ticker")->AddComponent<Ticker>();
            // Some cases load a scene, and the ticker has to live through that to count all five
            // frames.
            SceneManager::DontDestroyOnLoad(ticker->GetGameObject());
            c.arm(kind);
            StepFrames(5);
            // The mark for being inside a frame must be cleared even when a callback threw.
            EXPECT_FALSE(Engine::InFrame());
            // Looked up by name first, since reading the raw pointer would be invalid if the
            // object were gone.
            ASSERT_NE(GameObject::FindByName("Ticker"), nullptr);
            // Five steps give five updates, so the frame with the throw counts as well.
            EXPECT_EQ(ticker->updates, 5);
        }
    }
}

} // namespace

namespace {

// Destroys its own object at once, then throws: the report must not read it.
struct Vanishing : Component {
    void Update() override {
        // The component no longer exists after this call, so the throw below uses nothing but a
        // literal.
        DestroyImmediate(GetGameObject());
        throw std::runtime_error("gone");
    }
};

TEST_F(FrameGuard, ComponentThatDestroysItselfAndThrowsIsReportedWithoutReadingIt) {
    auto* ticker = GameObject::Create("Ticker")->AddComponent<Ticker>();
    GameObject::Create("Vanishing")->AddComponent<Vanishing>();
    StepFrames(3);
    EXPECT_EQ(GameObject::FindByName("Vanishing"), nullptr);
    // The first of the three frames is the one with the throw, and it must still update the
    // ticker.
    EXPECT_EQ(ticker->updates, 3);
}

} // namespace
