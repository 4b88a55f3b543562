/*
 * Tests the nickname input field: which names it accepts, how it starts from the stored nickname,
 * and what saving does. The fixture replaces the name store with a plain string, so a test sets
 * that string before making a field and reads it back after saving. Fields are built from their
 * template, either inside an open dialog or directly on the canvas.
 */
#include "DialogTestSupport.h"

#include "engine/ui/Text.h"
#include "game/framework/NameInputField.h"

namespace game::test {
namespace {

class DialogNameInputTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Both callbacks capture the fixture, so TearDown has to replace the store before the
        // fixture goes away.
        NameInputField::SetNameStore(
            {[this] { return stored; }, [this](const std::string& n) { stored = n; }});
    }
    void TearDown() override {
        NameInputField::SetNameStore({});
        DialogTest::TearDown();
    }
    // Gives null when the template cannot be built or lacks the component; the tests assert on
    // that before using the field.
    NameInputField* MakeField(engine::GameObject* parent) {
        engine::GameObject* object = engine::Templates::Instantiate("Prefabs/Dialog/NameInputField", parent);
        return object ? object->GetComponent<NameInputField>() : nullptr;
    }
    std::string stored = "小花";
};

TEST_F(DialogNameInputTest, ValidationTakesOneToTwentyShiftJisBytesOfFontCharacters) {
    CustomDialogManager* dialog = Open(Dialog::Name::NameChange);
    ASSERT_NE(dialog, nullptr);
    NameInputField* field = MakeField(dialog->ImgDialogBase());
    ASSERT_NE(field, nullptr);
    struct Case {
        const char* name;
        bool valid;
    };
    const Case cases[] = {
        {"小花", true},
        {"戀愛故事的主角好可愛", true},   // 10 double-byte characters, 20 bytes
        {"戀愛故事的主角好可愛a", false}, // 21 bytes
        {"abcdefghijabcdefghij", true},   // 20 single bytes
        {"abcdefghijabcdefghijk", false}, // 21
        {"", false},
        {"a", true},
        {"花\U0001F600", false}, // not in the font's list
        {"\U0001F600", false},
    };
    // One field serves all the cases, so each result must depend on the current text alone and not
    // on an earlier failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->SetText(c.name);
        EXPECT_EQ(field->IsValidate(), c.valid ? NameInputField::Success : NameInputField::RuleText);
    }
    EXPECT_EQ(std::string(NameInputField::RuleText),
              "※英文字母、中文組合10個文字以内\n（暱稱在遊戲進行中也能變更）");
}

TEST_F(DialogNameInputTest, ANewFieldShowsTheCurrentNickname) {
    // Has to come before the field is made, since the field takes its first text from the store.
    stored = "阿美";
    NameInputField* field = MakeField(canvas);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Text(), "阿美");
    EXPECT_EQ(field->InputField()->GetText(), "阿美");
    // One frame passes before the visible Text child is compared, while the field and its input
    // already hold the name.
    engine::Engine::Step(0.02f);
    EXPECT_EQ(field->InputField()->GetGameObject()->Find("Text")->GetComponent<engine::Text>()->GetText(),
              "阿美");
    // Typing goes through the input.
    field->InputField()->ActivateInputField();
    // The insertion lands behind the existing name, so 阿美 becomes 阿美子, and the field reads the
    // same value as its input.
    field->InputField()->Insert("子");
    EXPECT_EQ(field->Text(), "阿美子");
}

TEST_F(DialogNameInputTest, SaveNameSavesAtOnceAndFlashesTheTextWhite) {
    NameInputField* field = MakeField(canvas);
    ASSERT_NE(field, nullptr);
    std::vector<std::string> changes;
    field->InputField()->OnValueChanged().AddListener(engine::Owner::None(),
                                                      [&](const std::string& t) { changes.push_back(t); });
    field->SetText("小美");
    // Setting the same text again must not notify, hence a single entry in the list.
    field->SetText("小美");
    EXPECT_EQ(changes, (std::vector<std::string>{"小美"}));
    engine::Text* text = field->InputField()->GetGameObject()->Find("Text")->GetComponent<engine::Text>();
    // The colour is remembered before saving because the flash has to return to it.
    const engine::Color before = text->GetColor();
    field->SaveName();
    // Checked before any frame runs: saving does not wait for the flash.
    EXPECT_EQ(stored, "小美");
    Step(0.3f);
    EXPECT_NEAR(text->GetColor().r, 1.0f, 1e-3f);
    EXPECT_NEAR(text->GetColor().g, 1.0f, 1e-3f);
    // The two waits add up to 0.62 seconds: white about halfway, the first colour again at the
    // end.
    Step(0.32f);
    EXPECT_NEAR(text->GetColor().r, before.r, 1e-3f);
    EXPECT_NEAR(text->GetColor().g, before.g, 1e-3f);
}

} // namespace
} // namespace game::test
