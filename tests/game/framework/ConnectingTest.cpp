/*
 * Drives the busy overlay and the loading scene through engine steps. Show needs a canvas in the
 * scene, which the fixture builds with the tag from Connecting, and it raises a count that Remove
 * lowers. The loading scene brings up the same overlay by itself and moves on to the next scene
 * after a wait. The spinner is sampled at fixed time steps, and the last test validates widget
 * templates by their paths.
 */
#include "ScreenTestSupport.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/framework/Connecting.h"
#include "game/framework/Loading.h"
#include "game/framework/LoadingAnimation.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class ConnectingTest : public ScreenTest {
protected:
    void MakeCanvas() {
        engine::GameObject* canvas = engine::GameObject::Create("ConnectingCanvas");
        canvas->SetTag(Connecting::CanvasTag);
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>()->SetSortingLayerName("Overlay");
    }
};

TEST_F(ConnectingTest, ShowAndRemovePairUp) {
    EXPECT_EQ(Connecting::Show(), nullptr) << "no canvas";
    MakeCanvas();
    // A Remove with no Show before it must leave the count at 0. If it went to -1, the two Shows
    // below would end at 1 instead of 2.
    Connecting::Remove();
    Step();
    EXPECT_EQ(Connecting::Count(), 0);
    Connecting* first = Connecting::Show();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject()->Name(), "Connecting");
    Connecting::Show();
    EXPECT_EQ(Connecting::Count(), 2);
    Connecting::Remove();
    EXPECT_EQ(Connecting::Count(), 1);
    Step();
    Connecting::Remove();
    Step();
    EXPECT_EQ(Connecting::Count(), 0);
}

TEST_F(ConnectingTest, ColourAndTextAndBlocksInput) {
    MakeCanvas();
    Connecting* c = Connecting::Show({0, 0, 0, 1}, "Loading");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Label()->GetText(), "Loading");
    EXPECT_FLOAT_EQ(c->Background()->GetColor().a, 1.0f);
    Step();
    EXPECT_EQ(engine::UISystem::Raycast({10, 10}), c->Background()) << "the background catches every tap";
}

// ---- loading scene ----

class LoadingSceneTest : public ConnectingTest {
protected:
    void SetUp() override {
        ConnectingTest::SetUp();
        Loading::RegisterScene();
        // The next scene is registered as one bare object, enough to see the switch by scene name
        // without building the real screen.
        engine::SceneManager::Register(Loading::NextScene, [] { engine::GameObject::Create("Main"); });
    }
};

TEST_F(LoadingSceneTest, OverlayWithLoadingTextThenMainAfterItsWait) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(Loading::SceneName));
    Step();
    engine::GameObject* overlay = engine::GameObject::FindByName("Connecting");
    ASSERT_NE(overlay, nullptr);
    Connecting* c = overlay->GetComponent<Connecting>();
    EXPECT_EQ(c->Label()->GetText(), "Loading…");
    EXPECT_FLOAT_EQ(c->Background()->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(c->Background()->GetColor().r, 1.0f);
    EXPECT_TRUE(SavePng("framework_busy_overlay.png"));

    // Real time counts, not game time.
    engine::Time::SetTimeScale(0.0f);
    // Game time stands still at scale 0, so only real time can end the wait. After 1.28 s the
    // loading scene must still be active; 0.1 s more must be enough to switch and drop the
    // overlay.
    StepSeconds(1.28f, 0.02f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), Loading::SceneName);
    StepSeconds(0.1f, 0.02f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), Loading::NextScene);
    EXPECT_EQ(engine::GameObject::FindByName("Connecting"), nullptr);
    // The scale is engine-wide state, so it goes back to 1 before other tests run.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(LoadingSceneTest, SpinnerRunsOneToSeven) {
    MakeCanvas();
    Connecting* c = Connecting::Show();
    ASSERT_NE(c, nullptr);
    auto* spinner = c->GetGameObject()->GetComponentInChildren<LoadingAnimation>();
    ASSERT_NE(spinner, nullptr);
    // The list holds the frame before any step plus one after each of nine 0.2 s steps. Frame 7
    // wraps to 1, not 0, which gives the ten values expected below.
    std::vector<int> frames{spinner->Frame()};
    for (int i = 0; i < 9; ++i) {
        engine::Engine::Step(0.2f);
        frames.push_back(spinner->Frame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2, 3}));
}

} // namespace
} // namespace game::test

#include "engine/assets/Templates.h"

namespace game::test {
namespace {

TEST_F(ConnectingTest, WidgetTemplatesBuildWithoutProblems) {
    for (const char* path :
         {"Prefabs/Connecting/Connecting", "Prefabs/Screen/BlockCanvas", "Prefabs/Common/ArrowHand",
          "Prefabs/Common/TapHeart", "Prefabs/Common/TapEffectParticle"}) {
        // Validate returns a list of problems, so an empty list is a pass and a failure prints the
        // problems with the path.
        EXPECT_EQ(engine::Templates::Validate(path), std::vector<std::string>{}) << path;
    }
}

} // namespace
} // namespace game::test
