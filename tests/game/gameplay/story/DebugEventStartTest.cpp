// The tester's story launcher: gone outside debug builds; pickers that wrap
// and a start button that opens the picked story.
#include "StoryTestSupport.h"

#include "engine/ui/Button.h"
#include "game/framework/seams/IDebugGate.h"
#include "game/gameplay/story/DebugEventStart.h"

namespace game::test {
namespace {

// Answers true to the debug question, so a launcher created while this gate is registered survives
// its first frames. The test that wants the launcher gone leaves it unregistered.
struct DebugOn : IDebugGate {
    bool IsDebugBuild() override { return true; }
};

class DebugEventStartTest : public StoryTest {
protected:
    // The two frames give the launcher time to remove itself. The result is read from the handle
    // afterwards, so a launcher that has gone comes back as null instead of a dangling pointer.
    DebugEventStart* Make() {
        engine::GameObject* object = engine::Templates::Instantiate(DebugEventStart::TemplatePath, root);
        EXPECT_NE(object, nullptr);
        // Outside debug builds the launcher destroys itself within these frames.
        engine::Handle<DebugEventStart> launcher(object ? object->GetComponent<DebugEventStart>() : nullptr);
        Step(2);
        return launcher.Get();
    }
    // Paths are relative to the instantiated launcher: "Panel/BtnStart" is looked up below
    // "RootCanvas/DebugEventStart(Clone)/". A wrong path fails with that path in the message.
    static void Click(const char* path) {
        engine::GameObject* button =
            engine::GameObject::FindByName(std::string("RootCanvas/DebugEventStart(Clone)/") + path, true);
        ASSERT_NE(button, nullptr) << path;
        button->GetComponent<engine::Button>()->OnClick().Invoke();
    }
    DebugOn gate;
};

TEST_F(DebugEventStartTest, OutsideDebugBuildsTheLauncherRemovesItself) {
    engine::Handle<DebugEventStart> launcher(Make());
    Step(1);
    EXPECT_FALSE(launcher);
}

TEST_F(DebugEventStartTest, PickersWrapAndStartOpensThePickedStory) {
    // Has to come before Make, because the launcher decides whether to stay within the frames that
    // Make steps.
    GameServices::Register<IDebugGate>(gate, GameServices::ProgramToken());
    DebugEventStart* launcher = Make();
    ASSERT_NE(launcher, nullptr);
    engine::GameObject* object = launcher->GetGameObject();
    Click("Panel/CharacterLeft");
    // One step left from the initial choice wraps to 12. The two steps right then go 12, 1, 2, so
    // both directions of the wrap are covered.
    EXPECT_EQ(launcher->SelectedCharacter(), 12);
    Click("Panel/CharacterRight");
    Click("Panel/CharacterRight");
    EXPECT_EQ(launcher->SelectedCharacter(), 2);
    Click("Panel/ChapterRight");
    EXPECT_EQ(launcher->SelectedChapter(), 1);
    Click("BtnShowHide");
    EXPECT_FALSE(launcher->IsShown());
    // Brings the panel back before its start button is used.
    Click("BtnShowHide");
    Click("Panel/BtnStart");
    Step(2);
    // The opened story is searched for below the launcher's own object, and must carry the picked
    // pair: character 2 as "chara02", chapter 1.
    auto* story = object->GetComponentInChildren<StoryScreen>();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->StoryCharacter(), "chara02");
    EXPECT_EQ(story->Chapter(), 1);
}

} // namespace
} // namespace game::test
