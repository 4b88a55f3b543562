/*
 * Writes JSON templates to a temp content folder and checks the object trees that Templates
 * builds, validates, lists and clones from them. Instantiate reads a template, creates objects and
 * components by type name, and lets each bindable component fill its fields through FieldBinder
 * before Awake runs. The engine, the content paths and the caches are shared static state, so the
 * fixture resets them around each test. Component types must be registered before any template
 * that names them is used.
 */
#include "engine/assets/ComponentFactory.h"
#include "engine/assets/FieldBinder.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "engine/util/AppPaths.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// A dialog controller as the game writes them.
class TestDialog : public Component, public TemplateBindable {
public:
    Button* _btnClose = nullptr;
    Handle<Text> _txtTitle;
    std::vector<GameObject*> _rows;
    float _speed = 1.0f;
    Color _tint;
    // Records whether the title was already bound when Awake ran, which cannot be told afterwards.
    bool titleSeenInAwake = false;

    // The strings must match the keys under "fields" in the template. Bind takes object paths and
    // resolves them to a component or object, while Value reads a plain number or colour.
    void BindFields(FieldBinder& b) override {
        b.Bind("_btnClose", _btnClose);
        b.Bind("_txtTitle", _txtTitle);
        b.Bind("_rows", _rows);
        b.Value("_speed", _speed);
        b.Value("_tint", _tint);
    }

protected:
    void Awake() override { titleSeenInAwake = static_cast<bool>(_txtTitle); }
};

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        UIComponents::RegisterAll();
        // Templates refer to components by this string, so a type that is not registered is
        // reported as unknown.
        ComponentFactory::Register<TestDialog>("TestDialog");
        // The test's name plus the process id gives each test its own folder, even when tests run
        // in parallel processes.
        dir = std::filesystem::temp_directory_path() /
              ("tmpl_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Prefabs");
        AppPaths::SetContentDirs({dir.string()});
        // Tests reuse paths such as Prefabs/Row with their own files, so a cached template from an
        // earlier test must not answer for this one.
        Templates::ClearCache();
        Resources::ClearCache();
    }
    void TearDown() override {
        Engine::Reset();
        AppPaths::Reset();
        Templates::ClearCache();
        Resources::ClearCache();
        // Removed last, after the content paths and caches have let go of the folder.
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative) << text;
    }
    std::filesystem::path dir;
};

// Field paths start at the object that holds the component, here the root. Row1 and Row2 come from
// one nested template, and the name and active keys beside "template" override what that template
// says.
const char* kDialog = R"({
  "name": "Dialog",
  "rect": {"preset": "StretchAll"},
  "components": [
    {"type": "Image", "color": "#ff000080"},
    {"type": "TestDialog", "fields": {"_btnClose": "Wrapper/BtnClose", "_txtTitle": "Wrapper/Title",
                                      "_rows": ["Wrapper/Row1", "Wrapper/Row2"], "_speed": 2.5, "_tint": "#00ff00"}}
  ],
  "children": [
    {"name": "Wrapper", "rect": {"sizeDelta": [600, 400]}, "children": [
      {"name": "Title", "rect": {"anchoredPosition": [0, 150], "sizeDelta": [500, 60]},
       "components": [{"type": "Text", "text": "標題", "fontSize": 32, "alignment": "MiddleCenter"}]},
      {"name": "BtnClose", "rect": {"sizeDelta": [80, 80]},
       "components": [{"type": "Image"}, {"type": "Button", "transition": "ColorTint",
                       "colors": {"pressed": "#808080"}}]},
      {"template": "Prefabs/Row", "name": "Row1"},
      {"template": "Prefabs/Row", "name": "Row2", "active": false}
    ]}
  ]
})";

const char* kRow = R"({"name": "Row", "rect": {"sizeDelta": [500, 50]}, "components": [{"type": "Image"}]})";

} // namespace

TEST_F(TemplateTest, InstantiatesTreeWithCloneSuffixAndBindsFields) {
    Write("Prefabs/Dialog.json", kDialog);
    Write("Prefabs/Row.json", kRow);
    GameObject* parent = RectTransform::CreateObject("Canvas", nullptr)->GetGameObject();
    // Binding faults are collected here rather than thrown, so an empty list is part of what
    // success means.
    std::vector<std::string> errors;
    GameObject* root = Templates::Instantiate("Prefabs/Dialog", parent, &errors);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(root->Name(), "Dialog(Clone)");
    EXPECT_EQ(root->Parent(), parent);
    auto* dialog = root->GetComponent<TestDialog>();
    ASSERT_NE(dialog, nullptr);
    // Compares addresses, so the field must hold the very button in this tree and not merely one
    // of the right type.
    EXPECT_EQ(dialog->_btnClose, root->Find("Wrapper/BtnClose")->GetComponent<Button>());
    ASSERT_TRUE(dialog->_txtTitle);
    EXPECT_EQ(dialog->_txtTitle->GetText(), "標題");
    EXPECT_TRUE(dialog->titleSeenInAwake) << "fields are bound before Awake";
    ASSERT_EQ(dialog->_rows.size(), 2u);
    EXPECT_EQ(dialog->_rows[1]->Name(), "Row2");
    // An inactive object can still be found by its path and bound.
    EXPECT_FALSE(dialog->_rows[1]->ActiveSelf());
    EXPECT_FLOAT_EQ(dialog->_speed, 2.5f);
    EXPECT_EQ(dialog->_tint, Color(0, 1, 0, 1));
    // The last two hex digits are alpha: 0x80 is 128, giving 128 / 255, or about 0.502.
    EXPECT_NEAR(root->GetComponent<Image>()->GetColor().a, 128 / 255.0f, 1e-4f);
    EXPECT_EQ(RectTransform::Of(root->Find("Wrapper"))->Size(), Vector2(600, 400));
}

TEST_F(TemplateTest, MissingBindingsAndBadContentAreErrorsNamingTemplateAndField) {
    // Each part is wrong in its own way: a path to nothing, "." meaning the object itself, which
    // has no Text, a string where a list is needed, an unregistered type, and a nested template
    // with no file. Five messages are expected, so one fault must not stop the search for the
    // rest.
    Write("Prefabs/Broken.json", R"({
      "name": "Broken",
      "components": [{"type": "TestDialog", "fields": {"_btnClose": "Nope", "_txtTitle": ".", "_rows": "x"}},
                     {"type": "NoSuchType"}],
      "children": [{"template": "Prefabs/Missing"}]
    })");
    Log::SetCapture(true);
    Log::ClearCapture();
    const auto errors = Templates::Validate("Prefabs/Broken");
    Log::SetCapture(false);
    // Matches on part of a message, so neither the order nor the surrounding wording matters.
    auto has = [&](const std::string& text) {
        for (const auto& e : errors) {
            if (e.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has("Template 'Prefabs/Broken': field '_btnClose' of TestDialog points at 'Nope'"));
    EXPECT_TRUE(has("field '_txtTitle' of TestDialog 'TemplateCheck/Broken(Clone)' has no Text"));
    EXPECT_TRUE(has("field '_rows' of TestDialog needs a list of paths"));
    EXPECT_TRUE(has("unknown component type 'NoSuchType'"));
    EXPECT_TRUE(has("nested template 'Prefabs/Missing' not found"));
    EXPECT_EQ(GameObject::FindByName("TemplateCheck", true), nullptr) << "validation leaves nothing behind";

    // With no "fields" at all, each bound field is missing. The first error names _btnClose
    // because BindFields binds it first.
    Write("Prefabs/Unbound.json", R"({"name": "U", "components": [{"type": "TestDialog"}]})");
    EXPECT_TRUE(
        Templates::Validate("Prefabs/Unbound").front().find("field '_btnClose' of TestDialog is not bound") !=
        std::string::npos);

    Write("Prefabs/NotJson.json", "{ nope");
    std::vector<std::string> e2;
    // A template that cannot be parsed yields no object at all, unlike binding faults, which are
    // gathered while the rest is checked.
    EXPECT_EQ(Templates::Instantiate("Prefabs/NotJson", nullptr, &e2), nullptr);
    EXPECT_EQ(e2.front(), "Template 'Prefabs/NotJson' not found or not a JSON object");
}

TEST_F(TemplateTest, ListsEveryTemplate) {
    Write("Prefabs/Dialog.json", kDialog);
    Write("Prefabs/Row.json", kRow);
    Write("Prefabs/Sub/Inner.json", kRow);
    // Names are relative to the content folder, lack ".json", include subfolders, and come in
    // sorted order.
    EXPECT_EQ(Templates::ListAll(),
              (std::vector<std::string>{"Prefabs/Dialog", "Prefabs/Row", "Prefabs/Sub/Inner"}));
}

TEST_F(TemplateTest, ClonesAnObjectAsItsTemplateDescribesIt) {
    Write("Prefabs/Dialog.json", kDialog);
    Write("Prefabs/Row.json", kRow);
    GameObject* root = Templates::Instantiate("Prefabs/Dialog");
    ASSERT_NE(root, nullptr);
    GameObject* row2 = root->Find("Wrapper/Row2"); // kept inactive as a model
    ASSERT_NE(row2, nullptr);
    GameObject* copy = Templates::Clone(*row2, root->Find("Wrapper"));
    ASSERT_NE(copy, nullptr);
    // The copy is named after the object that was cloned, Row2, not after the "Row" in its
    // template.
    EXPECT_EQ(copy->Name(), "Row2(Clone)");
    EXPECT_FALSE(copy->ActiveSelf()) << "the original's active flag";
    EXPECT_NE(copy->GetComponent<Image>(), nullptr);
    // The size comes from Row.json, since the entry in the dialog overrides only the name and the
    // active flag.
    EXPECT_EQ(RectTransform::Of(copy)->Size(), Vector2(500, 50));

    // A whole bound tree copies with its bindings inside the copy.
    GameObject* second = Templates::Clone(*root, nullptr);
    ASSERT_NE(second, nullptr);
    auto* dialog = second->GetComponent<TestDialog>();
    // The button must be the one inside the second tree; a copied pointer would still lead to the
    // first dialog.
    EXPECT_EQ(dialog->_btnClose, second->Find("Wrapper/BtnClose")->GetComponent<Button>());

    std::vector<std::string> errors;
    // An object made directly in code has no template to rebuild it from, so Clone returns null
    // and says why.
    GameObject* plain = GameObject::Create("Plain");
    EXPECT_EQ(Templates::Clone(*plain, nullptr, &errors), nullptr);
    EXPECT_EQ(errors.front(), "Clone: 'Plain' was not made from a template");
}
