/*
 * Exercises singleton components: Instance() makes the component on first use, on an object named
 * after its class, and hands out the same one until it is destroyed or reset. By default it
 * outlives scene loads; with false as the second template argument it goes with the scene and is
 * made again on demand.
 */
#include "CoreTestSupport.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/SingletonRegistry.h"

using namespace engine;
using namespace coretest;

namespace testns {

int awakeCount = 0;

class SaveManager : public Singleton<SaveManager> {
public:
    SaveManager* seenInAwake = nullptr;

protected:
    void Awake() override {
        ++awakeCount;
        // The instance has to be registered before Awake runs, or this call would start making
        // another one.
        seenInAwake = SaveManager::Instance(); // a getter during start-up
    }
};

class SceneCentre : public Singleton<SceneCentre, false> {};

} // namespace testns

namespace {

class SingletonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testns::awakeCount = 0;
        SceneManager::Register("Empty", [] {});
    }
};

} // namespace

TEST_F(SingletonTest, CreatedOnceNamedAfterClassAndRegisteredBeforeAwake) {
    testns::SaveManager* a = testns::SaveManager::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->seenInAwake, a);
    EXPECT_EQ(testns::awakeCount, 1);
    EXPECT_EQ(testns::SaveManager::Instance(), a);
    // The name leaves out the namespace.
    EXPECT_EQ(a->GetGameObject()->Name(), "SaveManager");
    EXPECT_EQ(GameObject::FindByName("SaveManager"), a->GetGameObject());
}

TEST_F(SingletonTest, PersistentSurvivesSceneLoadOthersAreMadeAgain) {
    auto* save = testns::SaveManager::Instance();
    auto* centre = testns::SceneCentre::Instance();
    // The load frees this component, so only the handle may be asked about it afterwards.
    Handle<testns::SceneCentre> centreHandle(centre);
    SceneManager::LoadScene("Empty");
    EXPECT_EQ(testns::SaveManager::Instance(), save);
    EXPECT_FALSE(centreHandle);
    // Must come before the next Instance() call, which would make a new one.
    EXPECT_FALSE(testns::SceneCentre::Exists());
    EXPECT_NE(testns::SceneCentre::Instance(), nullptr);
}

TEST_F(SingletonTest, ResetAllForgetsInstances) {
    Handle<testns::SaveManager> first(testns::SaveManager::Instance());
    SingletonRegistry::ResetAll();
    EXPECT_FALSE(first);
    EXPECT_FALSE(testns::SaveManager::Exists());
    EXPECT_NE(testns::SaveManager::Instance(), nullptr);
    // One Awake for each of the two instances made.
    EXPECT_EQ(testns::awakeCount, 2);
}
