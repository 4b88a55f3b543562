/*
 * Exercises scene loading, where a scene is a name registered with a function that builds its
 * objects. A load destroys the objects at hand, except those marked to persist, and runs that
 * function. Outside a frame it happens at once, inside a frame it waits for the frame's end, and
 * an async load completes on a later frame. Recorder components log their callbacks as
 * "Name:Callback", which the tests count.
 */
#include "CoreTestSupport.h"

#include "engine/core/SceneManager.h"

using namespace engine;
using namespace coretest;

namespace {

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base set-up, so that each test counts from zero.
        Events().clear();
        SceneManager::Register("Title", [] { GameObject::Create("TitleRoot")->AddComponent<Recorder>(); });
        SceneManager::Register("Main", [] { GameObject::Create("MainRoot")->AddComponent<Recorder>(); });
    }
};

// Loads another scene from its Update.
struct Loader : Component {
    void Update() override { SceneManager::LoadScene("Main"); }
};

} // namespace

TEST_F(SceneTest, LoadReplacesSceneObjectsButKeepsDontDestroyOnLoad) {
    std::vector<std::string> loaded;
    SceneManager::SceneLoaded().Add(engine::Owner::None(),
                                    [&](const std::string& name) { loaded.push_back(name); });
    ASSERT_TRUE(SceneManager::LoadScene("Title"));
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject::Create("Kid", keeper)->AddComponent<Recorder>();
    SceneManager::DontDestroyOnLoad(keeper->GetChild(0)); // marks its root
    // Made after the load and not by the scene's function, yet it belongs to the scene and goes
    // with it.
    GameObject::Create("Loose")->AddComponent<Recorder>();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Title");

    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Title", "Main"}));
    EXPECT_EQ(GameObject::FindByName("TitleRoot"), nullptr);
    EXPECT_EQ(GameObject::FindByName("Loose"), nullptr);
    EXPECT_NE(GameObject::FindByName("Keeper/Kid"), nullptr);
    EXPECT_NE(GameObject::FindByName("MainRoot"), nullptr);
    EXPECT_EQ(CountOf("TitleRoot:OnDestroy"), 1);
    EXPECT_EQ(CountOf("Loose:OnDestroy"), 1);
    // Finding Keeper/Kid isn't enough by itself; no OnDestroy shows that it was kept throughout.
    EXPECT_EQ(CountOf("Kid:OnDestroy"), 0);
}

TEST_F(SceneTest, LoadFromInsideAFrameHappensAtItsEnd) {
    SceneManager::LoadScene("Title");
    GameObject::Create("L")->AddComponent<Loader>();
    // Its LateUpdate comes after Loader's Update has asked for the load, so the count shows that
    // the request doesn't cut the frame short.
    GameObject::Create("Late")->AddComponent<Recorder>();
    Engine::Step(0.1f);
    EXPECT_EQ(CountOf("Late:LateUpdate"), 1) << "the old scene finishes its frame";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
    EXPECT_EQ(GameObject::FindByName("L"), nullptr);
}

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrame) {
    SceneManager::LoadScene("Title");
    std::shared_ptr<AsyncOperation> op;
    bool completed = false;
    FrameHookId hook = Engine::AddFrameHook(FramePhase::Update, [&](const FrameTime&) {
        // Asks once only; the hook is also removed before the second step, which then does nothing
        // but finish the load.
        if (!op) {
            op = SceneManager::LoadSceneAsync("Main");
            op->OnCompleted(Owner::None(), [&] { completed = true; });
        }
    });
    Engine::Step(0.1f);
    Engine::RemoveFrameHook(hook);
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->IsDone()) << "not within the frame it was asked in";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Title");
    Engine::Step(0.1f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
}

TEST_F(SceneTest, UnknownSceneIsAnErrorNotACrash) {
    Log::SetCapture(true);
    Log::ClearCapture();
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // The async form reports failure as a null pointer, so callers must check it before adding a
    // completion callback.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_NE(Log::Captured().find("Scene 'Nowhere' couldn't be loaded"), std::string::npos);
    Log::SetCapture(false);
}
