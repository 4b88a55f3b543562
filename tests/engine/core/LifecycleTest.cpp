/*
 * Checks the order and number of lifecycle calls from creation to destruction. Recorder components
 * write their callbacks to the shared event list, and small helper components act from inside
 * Awake or Update to show what holds at that moment. Awake and OnEnable come during AddComponent
 * on an active object, unless a creation batch or scene load holds them back; Start waits for a
 * frame. A requested destroy is carried out at the end of the frame, so the tests watch objects
 * through handles and tokens instead of raw pointers.
 */
#include "CoreTestSupport.h"

#include "engine/core/CreationBatch.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"

using namespace engine;
using namespace coretest;

namespace {

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Events().clear();
    }
};

using Strings = std::vector<std::string>;

// In its Awake it makes a child with a Recorder and notes whether the child
// was already awake when the call returned.
class Creator : public Component {
public:
    bool childAwakeOnReturn = false;

protected:
    void Awake() override {
        GameObject* child = GameObject::Create("Child", GetGameObject());
        child->AddComponent<Recorder>();
        // Compares the total in the shared list with one, so the list must hold no earlier
        // "Child:Awake". The test clears it before it uses a second Creator.
        childAwakeOnReturn = CountOf("Child:Awake") == 1;
    }
};

// Destroys its own object from Update and records what follows.
class SelfDestroyer : public Component {
protected:
    void Update() override {
        Destroy(GetGameObject());
        Destroy(GetGameObject()); // twice is harmless
        // The request only marks the object, so the pointer is still usable for the rest of this
        // Update.
        Events().push_back("after-destroy-call:" + std::string(GetGameObject() ? "alive" : "gone"));
    }
    void LateUpdate() override { Events().push_back("self:LateUpdate"); }
    void OnDestroy() override { Events().push_back("self:OnDestroy"); }
};

// Looks up another object of the scene in Awake.
class Seeker : public Component {
public:
    bool sawLast = false;

protected:
    // Finds "Last" only if the whole scene was built before the first Awake.
    void Awake() override { sawLast = GameObject::FindByName("Last") != nullptr; }
};

} // namespace

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideAddComponentStartBeforeFirstUpdate) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    EXPECT_EQ(Events(), (Strings{"A:Awake", "A:OnEnable"}));
    Engine::Step(0.1f);
    EXPECT_EQ(Events(), (Strings{"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"}));
    Engine::Step(0.1f);
    EXPECT_EQ(CountOf("A:Start"), 1);
    EXPECT_EQ(CountOf("A:Update"), 2);
}

TEST_F(LifecycleTest, ObjectCreatedInsideAwakeIsAwakeWhenCreatorContinues) {
    GameObject* root = GameObject::Create("Root");
    auto* creator = root->AddComponent<Creator>();
    EXPECT_TRUE(creator->childAwakeOnReturn);

    // The same holds inside a creation batch (scene load / template).
    Events().clear();
    Creator* batched = nullptr;
    {
        // The inner scope matters: held-back Awakes run when the batch is destroyed at its closing
        // brace, so the count inside is still zero.
        CreationBatch batch;
        batched = GameObject::Create("Root2")->AddComponent<Creator>();
        EXPECT_EQ(CountOf("Child:Awake"), 0);
    }
    // Awake of the Creator ran while the batch was closing, and the child it made there was still
    // awake before the call returned.
    EXPECT_TRUE(batched->childAwakeOnReturn);
}

TEST_F(LifecycleTest, SceneObjectsAllAwakeBeforeAnyStart) {
    Seeker* seeker = nullptr;
    SceneManager::Register("Three", [&] {
        seeker = GameObject::Create("First")->AddComponent<Seeker>();
        // A second object with the same name. The Seeker logs nothing, so the "First:" events come
        // from this one.
        GameObject::Create("First")->AddComponent<Recorder>();
        GameObject::Create("Second")->AddComponent<Recorder>();
        GameObject::Create("Last")->AddComponent<Recorder>();
    });
    ASSERT_TRUE(SceneManager::LoadScene("Three"));
    EXPECT_TRUE(seeker->sawLast) << "Awake should see the whole scene";
    // The load itself has run each Awake, but no Start until a frame is stepped.
    EXPECT_EQ(CountOf("Last:Awake"), 1);
    EXPECT_EQ(CountOf("First:Start"), 0);
    Engine::Step(0.1f);
    const int lastAwake = IndexOf("Last:Awake");
    for (const char* name : {"First:Start", "Second:Start", "Last:Start"}) {
        EXPECT_GT(IndexOf(name), lastAwake) << name;
    }
    EXPECT_LT(IndexOf("Last:Start"), IndexOf("First:Update")) << "every Start before the first Update";
}

TEST_F(LifecycleTest, DestroyFromOwnUpdateIsDeferredToEndOfFrame) {
    GameObject* victim = GameObject::Create("Victim");
    victim->AddComponent<SelfDestroyer>();
    auto* recorder = victim->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("Kid", victim);
    child->AddComponent<Recorder>();
    Handle<GameObject> objectHandle(victim);
    Handle<Recorder> componentHandle(recorder);
    Handle<GameObject> childHandle(child);
    // Handles and token are taken while the objects live. After the step the raw pointers may not
    // be read, and these tell that the objects are gone.
    LifetimeToken token = recorder->Token();

    Engine::Step(0.1f);
    EXPECT_EQ(CountOf("after-destroy-call:alive"), 1);
    // The request comes during Update, so the same frame's LateUpdate already leaves the object
    // out.
    EXPECT_EQ(CountOf("self:LateUpdate"), 0) << "no more updates once destroy is requested";
    EXPECT_EQ(CountOf("self:OnDestroy"), 1);
    EXPECT_EQ(CountOf("Victim:OnDisable"), 1);
    // The child was never destroyed by name; it goes with its parent in the same frame.
    EXPECT_EQ(CountOf("Kid:OnDestroy"), 1);
    EXPECT_LT(IndexOf("Victim:OnDisable"), IndexOf("Victim:OnDestroy"));
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_TRUE(token.expired());
    // The search includes inactive objects, so the victim is really gone and not merely switched
    // off.
    EXPECT_EQ(GameObject::FindByName("Victim", true), nullptr);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
    GameObject* o = GameObject::Create("O");
    auto* r = o->AddComponent<Recorder>();
    Handle<Recorder> h(r);
    Destroy(r);
    EXPECT_TRUE(h) << "still there until the frame ends";
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr) << "but no longer found";
    Engine::Step(0.1f);
    EXPECT_FALSE(h);
    EXPECT_EQ(CountOf("O:OnDestroy"), 1);
    // The destroy came before the first step, so the component is taken down without a single
    // update.
    EXPECT_EQ(CountOf("O:Update"), 0);
    EXPECT_TRUE(o->Components().empty());
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    // The child is active by its own flag but not in the tree, because its parent is off.
    GameObject* o = GameObject::Create("O", parent);
    EXPECT_FALSE(o->ActiveInHierarchy());
    EXPECT_TRUE(o->ActiveSelf());
    o->AddComponent<Recorder>();
    EXPECT_TRUE(Events().empty());
    Engine::Step(0.1f);
    // Stepping frames does not wake it either; Awake waits until the whole chain of parents is
    // active.
    EXPECT_TRUE(Events().empty());

    parent->SetActive(true);
    EXPECT_EQ(Events(), (Strings{"O:Awake", "O:OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(Events().back(), "O:OnDisable");
    parent->SetActive(true);
    // Awake comes once in a lifetime, OnEnable with each activation.
    EXPECT_EQ(CountOf("O:Awake"), 1);
    EXPECT_EQ(CountOf("O:OnEnable"), 2);
}

TEST_F(LifecycleTest, DisabledComponentGetsAwakeButStartOnlyOnceEnabled) {
    GameObject* o = GameObject::Create("O");
    // The setup function runs before the component is enabled. With a plain AddComponent, OnEnable
    // would already have been called when SetEnabled(false) came.
    auto* r = o->AddComponentWith<Recorder>([](Recorder& rec) { rec.SetEnabled(false); });
    EXPECT_EQ(Events(), (Strings{"O:Awake"}));
    Engine::Step(0.1f);
    EXPECT_EQ(CountOf("O:Start"), 0);
    // OnEnable is called at once, but Start still waits for the next step and then comes in the
    // same frame as the first Update.
    r->SetEnabled(true);
    EXPECT_EQ(Events().back(), "O:OnEnable");
    Engine::Step(0.1f);
    EXPECT_EQ(CountOf("O:Start"), 1);
    EXPECT_EQ(CountOf("O:Update"), 1);
    r->SetEnabled(false);
    EXPECT_EQ(Events().back(), "O:OnDisable");
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndFrameGoesOn) {
    // The type name is part of the logged text checked below, so renaming the struct means
    // changing that text.
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Log::SetCapture(true);
    Log::ClearCapture();
    GameObject::Create("Bad")->AddComponent<Thrower>();
    GameObject::Create("Good")->AddComponent<Recorder>();
    EXPECT_NO_THROW(Engine::Step(0.1f));
    // The throw ends only the one Update; the other object still gets its own in the same frame.
    EXPECT_EQ(CountOf("Good:Update"), 1);
    EXPECT_NE(Log::Captured().find("Update of Thrower on 'Bad' threw: boom"), std::string::npos);
    Log::SetCapture(false);
}
