/*
 * Checks a dialog button by itself, without a dialog around it: how taps close together are
 * dropped, which sound each type makes, and how a disabled button answers. MakeButton puts a fresh
 * button on the canvas, actions are bound with OnClick, and Step sets the time between taps.
 */
#include "DialogTestSupport.h"

#include "engine/ui/Button.h"

namespace game::test {
namespace {

class DialogButtonTest : public DialogTest {
protected:
    DialogButton* MakeButton(DialogButton::Type type) {
        engine::GameObject* object = engine::RectTransform::CreateObject("Button", canvas)->GetGameObject();
        object->AddComponent<engine::Button>();
        auto* button = object->AddComponent<DialogButton>();
        button->SetType(type);
        return button;
    }
};

// The span is 100 ms, so a gap of 0.06 s drops the second tap and 0.16 s lets it through. A
// dropped tap is silent as well: one run goes with one sound. Type None still runs its action but
// makes no sound.
TEST_F(DialogButtonTest, TapsInsideTheSpanAreDroppedAndEachKindHasItsSound) {
    struct Case {
        DialogButton::Type type;
        float gap;
        int runs;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {DialogButton::Type::Normal, 0.06f, 1, {"Sounds/button00"}},
        {DialogButton::Type::Normal, 0.16f, 2, {"Sounds/button00", "Sounds/button00"}},
        {DialogButton::Type::Close, 0.16f, 2, {"Sounds/cancell", "Sounds/cancell"}},
        {DialogButton::Type::Cancel, 0.06f, 1, {"Sounds/cancell"}},
        {DialogButton::Type::None, 0.16f, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumToName(c.type) + " " + std::to_string(c.gap));
        // The list is shared by the whole test, so sounds of the previous case have to go first.
        sounds.clear();
        DialogButton* button = MakeButton(c.type);
        int runs = 0;
        button->OnClick([&] { ++runs; }, 100);
        Step(0.04f);
        button->Tap();
        Step(c.gap);
        button->Tap();
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(sounds, c.sounds);
    }
}

TEST_F(DialogButtonTest, ADisabledButtonAnswersNgAndEveryBindingRuns) {
    DialogButton* button = MakeButton(DialogButton::Type::Normal);
    int first = 0, second = 0;
    button->OnClick([&] { ++first; }, 100);
    button->OnClick([&] { ++second; }, 100);
    // One tap reaches both bindings; the span of the first must not swallow the second.
    button->Tap();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    Step(0.2f);
    sounds.clear();
    button->SetEnable(false);
    button->Tap();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(sounds.front(), "Sounds/ng");
    EXPECT_EQ(DialogButton::TypeFromName("Close"), DialogButton::Type::Close);
    // An unknown type name is no error and gives Normal.
    EXPECT_EQ(DialogButton::TypeFromName("Whatever"), DialogButton::Type::Normal);
    EXPECT_EQ(DialogButton::TypeFromName(""), DialogButton::Type::Normal);
}

} // namespace
} // namespace game::test
