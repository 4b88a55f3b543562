/*
 * Checks the built-in dialog definitions first as plain JSON and then as live dialogs. The JSON
 * tests match the keys, base templates and image entries against the dialog enum, the default
 * settings and the template files. The last test opens each defined dialog on the fixture's
 * canvas, finds a button that leads out, taps it and expects the object to be gone. The
 * definitions are loaded afresh in each test that needs them, so no parsed state is shared between
 * tests.
 */
#include "DialogTestSupport.h"

#include "game/framework/BuiltInText.h"
#include "game/framework/DialogDefinition.h"

#include <nlohmann/json.hpp>

namespace game::test {
namespace {

// The order matters to the opening test, which taps the first of these that the dialog has: a
// centre button wins over left, and left over right.
const char* const kStandardButtons[] = {"CenterInDialog", "CenterInDialogGray", "BigCenterInDialog",
                                        "LeftInDialog", "RightInDialog"};

// Parsing runs with exceptions off, so malformed text gives a discarded value and missing text
// gives null. Neither is an object, which is what the is_object check relies on.
nlohmann::json BuiltInDefinitions() {
    auto text = BuiltInText::Load("infos/Dialogs");
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

// Compares the position name exactly and stops at the first match, so a button placed anywhere
// else does not count as a way out.
bool HasStandardButton(const nlohmann::json& definition) {
    for (const auto& button : DialogDefinition::List(definition, "Buttons")) {
        for (const char* name : kStandardButtons) {
            if (DialogDefinition::Text(button, "PositionType") == name) {
                return true;
            }
        }
    }
    return false;
}

class DialogDefinitionsTest : public DialogTest {};

TEST_F(DialogDefinitionsTest, EveryDefinitionNamesADialogASkeletonWithDefaultsAndScaledImages) {
    const nlohmann::json definitions = BuiltInDefinitions();
    ASSERT_TRUE(definitions.is_object());
    auto settings = BuiltInText::Load("infos/DialogSettings");
    ASSERT_TRUE(settings);
    const nlohmann::json defaults = nlohmann::json::parse(*settings, nullptr, false);
    for (const auto& [key, definition] : definitions.items()) {
        SCOPED_TRACE(key);
        // The key doubles as the enum name; a definition with a misspelt key could not be opened
        // by name.
        EXPECT_TRUE(EnumFromName<Dialog::Name>(key).has_value());
        const std::string base = DialogDefinition::Text(definition, "BasePrefab");
        // An empty problem list means the base template is sound. The same base name must also be
        // a key of the settings, which hold the defaults per template.
        EXPECT_TRUE(engine::Templates::Validate(DialogManager::TemplateDirectory + base).empty());
        EXPECT_TRUE(defaults.contains(base));
        std::vector<const nlohmann::json*> images;
        for (const auto& image : DialogDefinition::List(definition, "Images")) {
            images.push_back(&image);
        }
        // Buttons carry image lists of their own, so these join the dialog's images and one loop
        // checks the scale of both.
        for (const auto& button : DialogDefinition::List(definition, "Buttons")) {
            for (const auto& image : DialogDefinition::List(button, "Images")) {
                images.push_back(&image);
            }
        }
        for (const nlohmann::json* image : images) {
            EXPECT_TRUE(DialogDefinition::Has(*image, "Scale"));
        }
        // With no button of its own to bind, only the close button lets the player out.
        if (!HasStandardButton(definition)) {
            EXPECT_TRUE(DialogDefinition::Flag(definition, "EnableBottomCenterCloseButton"));
        }
    }
}

TEST_F(DialogDefinitionsTest, EveryDialogTemplateBuildsWithoutProblems) {
    int count = 0;
    for (const std::string& path : engine::Templates::ListAll()) {
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test.
        if (path.rfind(DialogManager::TemplateDirectory, 0) == 0) {
            ++count;
            // Comparing with an empty list, instead of asking for emptiness, prints the problems
            // themselves when it fails.
            EXPECT_EQ(engine::Templates::Validate(path), std::vector<std::string>{}) << path;
        }
    }
    // Guards against a silent pass: with no template found under the directory, the loop above
    // would check nothing.
    EXPECT_GE(count, 10);
}

TEST_F(DialogDefinitionsTest, TheDialogsOfTheFrameworkAreDefined) {
    const nlohmann::json definitions = BuiltInDefinitions();
    for (const char* key :
         {"DebugNuvanuvaJsonUpdate", "ContactConfirm", "ContactPrivacyText", "DateChange", "ShopIndication",
          "NameChange", "NameChangeConfirm", "OfficialTwitter", "ShopAttention", "ZundReRequestComplete",
          "ZundFailedUsePointNotConsumed", "ZundInheritanceCompleteDataReseted", "ZundInheritanceComplete",
          "CacheClearConfirm"}) {
        EXPECT_TRUE(definitions.contains(key)) << key;
    }
    // The date change must not be escaped: its one way out returns to the title.
    EXPECT_FALSE(DialogDefinition::Flag(definitions["DateChange"], "EnableBottomCenterCloseButton"));
}

TEST_F(DialogDefinitionsTest, EveryDefinedDialogOpensAndCanBeClosed) {
    const nlohmann::json definitions = BuiltInDefinitions();
    ASSERT_FALSE(definitions.empty());
    for (const auto& [key, definition] : definitions.items()) {
        SCOPED_TRACE(key);
        const auto name = EnumFromName<Dialog::Name>(key);
        ASSERT_TRUE(name);
        CustomDialogManager* dialog = Open(*name);
        ASSERT_NE(dialog, nullptr);
        // The handle outlives the object it refers to and turns false once that is destroyed,
        // which the raw dialog pointer could not show.
        engine::Handle<engine::GameObject> object(dialog->GetGameObject());
        int finished = 0;
        const std::function<void()> hide = [dialog, &finished] {
            dialog->HideDialog([&finished] { ++finished; }, false);
        };
        const std::function<void()> none;
        // The three centre variants share the first action slot, so one of them is enough to bind
        // it.
        const bool centre = dialog->GetButton("CenterInDialog") || dialog->GetButton("CenterInDialogGray") ||
                            dialog->GetButton("BigCenterInDialog");
        // Callers bind only the buttons the definition has.
        dialog->AddAction(centre ? hide : none, dialog->GetButton("LeftInDialog") ? hide : none,
                          dialog->GetButton("RightInDialog") ? hide : none, nullptr);
        Step(0.2f);
        BaseButton* way = nullptr;
        if (DialogDefinition::Flag(definition, "EnableBottomCenterCloseButton")) {
            way = dialog->BtnClose();
            ASSERT_TRUE(way->GetGameObject()->ActiveInHierarchy());
            // Both routes must end at 1: here the count starts at 1 and the tap must add nothing,
            // while on the other route it starts at 0 and the hide callback adds one.
            ++finished; // the close button runs no finish action of its own
        } else {
            for (const char* button : kStandardButtons) {
                // Keeps the first button found and ignores the later names.
                way = way ? way : dialog->GetButton(button);
            }
        }
        ASSERT_NE(way, nullptr);
        way->Tap();
        Step(0.3f);
        EXPECT_FALSE(object);
        EXPECT_EQ(finished, 1);
        // The canvas must be empty again before the next definition opens on it.
        EXPECT_EQ(canvas->ChildCount(), 0u);
    }
}

} // namespace
} // namespace game::test
