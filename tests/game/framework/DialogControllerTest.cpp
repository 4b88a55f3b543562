/*
 * Checks the life of a dialog after it is built: closing, finish actions, notifications, set-ups
 * registered for a number, and the parts used by dialogs with templates of their own. The tests
 * open a dialog, start an action and step time to just before and just after the expected end.
 * CountingDialog stands in as a controller with its own handlers, to see which dialogs a
 * notification reaches. Set-ups and parameters live outside a single dialog, so the tests that add
 * them also take them out again.
 */
#include "DialogTestSupport.h"

#include "engine/assets/ComponentFactory.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/framework/DialogSmallInnerScrollView.h"
#include "game/framework/NotificationCenter.h"

#include <nlohmann/json.hpp>

namespace game::test {
namespace {

// A dialog with logic of its own: counts the centre notifications of its number.
class CountingDialog : public CustomDialogManager {
public:
    int centre = 0;
    int closes = 0;
    // A notification goes to every registered dialog, so the handler has to compare the ID with
    // its own number before it counts.
    void dialogActionCenterInDialog(const Notification& note) override {
        if (IsClickDialog(GetParseNotificationDialogID(note))) {
            ++centre;
        }
    }
    void dialogActionCommonClose(const Notification& note) override {
        if (IsClickDialog(GetParseNotificationDialogID(note))) {
            ++closes;
        }
    }

protected:
    // Registration happens in Start and not when the dialog is created. A notification posted
    // before the engine has run Start would miss it.
    void Start() override { AddNotificationObserver(this); }
};

class DialogControllerTest : public DialogTest {
protected:
    // A skeleton like the standard one whose controller is a CountingDialog.
    void WriteCountingSkeleton() {
        // Copies the standard skeleton and changes just the type of its first component, the
        // controller, so the rest of the dialog stays as in the template.
        nlohmann::json skeleton = engine::Resources::LoadJson("Prefabs/Dialog/DialogBase");
        skeleton["components"][0]["type"] = "CountingDialog";
        std::filesystem::create_directories(std::filesystem::path(extraRoot_) / "Prefabs/Dialog");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a dialog is built from it.
        std::ofstream(std::filesystem::path(extraRoot_) / "Prefabs/Dialog/CountingBase.json")
            << skeleton.dump();
        // The factory has to know the type name before a skeleton that uses it is opened.
        engine::ComponentFactory::Register<CountingDialog>("CountingDialog");
        WriteInfos("Dialogs_Rozk",
                   R"({"TestDayone": {"BasePrefab": "CountingBase", "EnableBottomCenterCloseButton": true},
                                      "HouseAd": {"BasePrefab": "CountingBase"}})");
    }
    static void Post(const char* name, std::optional<NotificationCenter::Data> data) {
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, name, std::move(data));
    }
};

// The close starts right after opening, without waiting for the opening animation. IsClosing is
// true at once, but the action and the destruction wait until the animation ends, between 0.16 s
// and 0.24 s.
TEST_F(DialogControllerTest, HideDialogRunsItsActionOnceAfterTheBodyHasLeft) {
    CustomDialogManager* dialog = Open(Dialog::Name::DateChange);
    ASSERT_NE(dialog, nullptr);
    engine::Handle<engine::GameObject> object(dialog->GetGameObject());
    int runs = 0;
    dialog->HideDialog([&] { ++runs; }, false);
    EXPECT_TRUE(dialog->IsClosing());
    Step(0.16f);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(object);
    Step(0.08f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(object);
    EXPECT_EQ(canvas->ChildCount(), 0u);
}

TEST_F(DialogControllerTest, EveryFinishActionOfOneCloseRunsExactlyOnce) {
    CustomDialogManager* dialog = Open(Dialog::Name::DateChange);
    ASSERT_NE(dialog, nullptr);
    Step(0.2f);
    int first = 0, second = 0;
    dialog->HideDialog([&] { ++first; }, false);
    Step(0.1f);
    dialog->HideDialog([&] { ++second; }, false); // a second tap while closing
    // 0.25 s after the first call but only 0.15 s after the second. A close takes longer than 0.16
    // s, so both actions can have run only if the second call joined the running close and did not
    // restart it.
    Step(0.15f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    Step(0.5f);
    EXPECT_EQ(first + second, 2);
}

// The close button asks for a plain close and the opener then asks for one with a following
// dialog. The later request has to win: the overlay stays dark and the follow-up still runs.
TEST_F(DialogControllerTest, CloseButtonWithAFollowingDialogKeepsTheOverlayAndTheFollowUp) {
    CustomDialogManager* first = Open(Dialog::Name::ZundInheritanceComplete);
    ASSERT_NE(first, nullptr);
    CustomDialogManager* next = nullptr;
    first->AddAction(nullptr, nullptr, nullptr,
                     [&] { first->HideDialog([&] { next = Open(Dialog::Name::DateChange); }, true); });
    Step(0.2f);
    const engine::Color dark = first->ImgBg()->GetColor();
    first->BtnClose()->Tap(); // the builder's own close runs first, then the opener's
    Step(0.1f);
    EXPECT_FLOAT_EQ(first->ImgBg()->GetColor().a, dark.a);
    Step(0.12f);
    ASSERT_NE(next, nullptr);
    Step(0.3f);
    EXPECT_EQ(canvas->ChildCount(), 1u);
}

// An ID that cannot be read gives 0 and does not throw: no data, data without the key, or a value
// of the wrong type. The string "7" is not converted; only an int such as 13 is taken.
TEST_F(DialogControllerTest, TheNotificationsDialogIdIsReadSafely) {
    using Note = CustomDialogManager::Notification;
    EXPECT_EQ(CustomDialogManager::GetParseNotificationDialogID(Note(nullptr, "x")), 0);
    EXPECT_EQ(
        CustomDialogManager::GetParseNotificationDialogID(Note(nullptr, "x", NotificationCenter::Data{})), 0);
    EXPECT_EQ(CustomDialogManager::GetParseNotificationDialogID(
                  Note(nullptr, "x", NotificationCenter::Data{{"dialogID", std::string("7")}})),
              0);
    EXPECT_EQ(CustomDialogManager::GetParseNotificationDialogID(
                  Note(nullptr, "x", NotificationCenter::Data{{"dialogID", 13}})),
              13);
}

TEST_F(DialogControllerTest, RegisteredDialogsReactOnlyToTheirOwnNumber) {
    WriteCountingSkeleton();
    // The cast gives null if the skeleton was built with another controller, which the assertion
    // below catches.
    auto* a = dynamic_cast<CountingDialog*>(Open(Dialog::Name::TestDayone));
    auto* b = dynamic_cast<CountingDialog*>(Open(Dialog::Name::TestDayone));
    auto* other = dynamic_cast<CountingDialog*>(Open(Dialog::Name::HouseAd));
    ASSERT_TRUE(a && b && other);
    engine::Engine::Step(0.02f); // Start registers them
    Post("dialogActionCenterInDialog", NotificationCenter::Data{{"dialogID", 72}});
    // Neither this notification nor the next carries a dialogID, so both read as 0, which is no
    // number of these dialogs. The counts must stay at 1.
    Post("dialogActionCenterInDialog", std::nullopt);
    Post("dialogActionCenterInDialog", NotificationCenter::Data{{"other", 72}});
    EXPECT_EQ(a->centre, 1);
    EXPECT_EQ(b->centre, 1);
    EXPECT_EQ(other->centre, 0);

    // The close button's notification reaches the handler while the dialog is still there.
    Step(0.2f);
    a->BtnClose()->Tap();
    EXPECT_EQ(a->closes, 1);
    EXPECT_EQ(b->closes, 1); // same number: both hear it
    EXPECT_EQ(other->closes, 0);
}

// A set-up is stored by dialog number, so opening DateChange must not call it. It receives the
// dialog with its name already set, its definition and the shared defaults.
TEST_F(DialogControllerTest, ASetUpRegisteredForANumberRunsWhenItIsBuilt) {
    int calls = 0;
    CustomDialogManager::RegisterCustomSetup(
        static_cast<int>(Dialog::Name::ShopAttention),
        [&](CustomDialogManager& dialog, const nlohmann::json& info, const nlohmann::json& defaults) {
            ++calls;
            EXPECT_EQ(dialog.DialogName(), Dialog::Name::ShopAttention);
            EXPECT_EQ(info["BasePrefab"], "DialogBase");
            EXPECT_TRUE(defaults.contains("Buttons"));
        });
    Open(Dialog::Name::DateChange);
    EXPECT_EQ(calls, 0);
    Open(Dialog::Name::ShopAttention);
    EXPECT_EQ(calls, 1);
    // Removes the set-up again, since it holds a reference to the local counter and must not be
    // called after this test.
    CustomDialogManager::RegisterCustomSetup(static_cast<int>(Dialog::Name::ShopAttention), nullptr);
}

TEST_F(DialogControllerTest, TemplateDialogsFadeOutAndAreDestroyedOnce) {
    struct Case {
        bool hasGroup;
        float doneBy;
    };
    // A dialog with a CanvasGroup takes longer to fade. The checks fall 0.06 s before doneBy and
    // 0.04 s after it: at 0.20 s and 0.30 s without the group, at 0.30 s and 0.40 s with it.
    for (const Case c : {Case{false, 0.26f}, Case{true, 0.36f}}) {
        SCOPED_TRACE(c.hasGroup);
        engine::GameObject* own = engine::RectTransform::CreateObject("GiftDialog", canvas)->GetGameObject();
        own->AddComponent<engine::Image>()->SetColor(engine::Color::Black());
        if (c.hasGroup) {
            own->AddComponent<engine::CanvasGroup>();
        }
        engine::Handle<engine::GameObject> object(own);
        int finished = 0;
        DialogManager::RunEndAnimation(own, [&] { ++finished; });
        Step(c.doneBy - 0.06f);
        EXPECT_EQ(finished, 0);
        EXPECT_TRUE(object);
        Step(0.1f);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(object);
    }
}

TEST_F(DialogControllerTest, ALongTextScrollsInsideTheSmallScrollView) {
    CustomDialogManager* dialog = Open(Dialog::Name::ShopIndication);
    ASSERT_NE(dialog, nullptr);
    engine::GameObject* object =
        engine::Templates::Instantiate("Prefabs/Dialog/DialogSmallInnerScrollView", dialog->ImgDialogBase());
    ASSERT_NE(object, nullptr);
    auto* view = object->GetComponent<DialogSmallInnerScrollView>();
    ASSERT_NE(view, nullptr);
    std::string legal;
    // Forty paragraphs, each ending in a line break, are enough to exceed the height of 560
    // checked below.
    for (int i = 0; i < 40; ++i) {
        legal += "第" + std::to_string(i + 1) + "條　本服務之內容依相關法令顯示。\n";
    }
    view->SetText(legal);
    EXPECT_EQ(view->Text(), legal);
    // The content's size is read only after time has moved on, to let the layout take in the new
    // text.
    Step(0.1f);
    // The content grows with the text, past the visible area.
    EXPECT_GT(engine::RectTransform::Of(view->Content())->Size().y, 560.0f);
    EXPECT_NE(dialog->AddScrollView(dialog->ImgDialogBase(), "DialogScrollViewVertical"), nullptr);
}

TEST_F(DialogControllerTest, HashParamsHandDataToATemplateDialog) {
    // Stored as a std::string on purpose: a bare literal would be kept as a const char*, and the
    // any_cast below would throw.
    DialogManager::Instance()->HashParams()["GiftReceived"] = std::string("gift-3");
    auto& params = DialogManager::Instance()->HashParams();
    ASSERT_TRUE(params.contains("GiftReceived"));
    EXPECT_EQ(std::any_cast<std::string>(params["GiftReceived"]), "gift-3");
    // The parameters belong to the one shared manager, so an entry stays until it is erased.
    params.erase("GiftReceived");
    EXPECT_TRUE(DialogManager::Instance()->HashParams().empty());
}

} // namespace
} // namespace game::test
