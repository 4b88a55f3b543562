/*
 * Drives the testers' dialogs as a tester would: it builds them from their templates, taps buttons
 * by object path and reads the texts back. The effects are then checked outside the dialog, in the
 * game clock, the preferences, the local gifts or the saved player flags. Creation and closing
 * take effect over frames, so the tests step a short time after each before looking at the
 * objects. The debug gate decides whether the tools exist, and the fixture opens it through the
 * development build setting.
 */
#include "ZundDialogBuilderPresenterFixture.h"

#include "game/backend/BackendModule.h"
#include "game/backend/debug/DebugDateChange.h"
#include "game/backend/debug/DebugTools.h"
#include "game/backend/debug/ZundDialogListDialog.h"
#include "game/backend/debug/ZundUserDataDialog.h"
#include "game/backend/gift/GiftManager.h"
#include "game/framework/Dialog.h"
#include "game/framework/seams/IDebugGate.h"
#include "game/framework/seams/INotifications.h"

#include "engine/ui/Button.h"
#include "engine/ui/UIComponents.h"

namespace game::test {
namespace {

// The testers' dialogs, built from their templates, with the debug gate
// open as in a development build (or shut, as in a release build).
class DebugDialogsTest : public ZundDialogBuilderPresenterTest {
protected:
    // The base runs first because it rebuilds the client and clears the services, which would undo
    // a registration made earlier. Components must be registered before a template that names them
    // is built.
    void SetUp() override {
        ZundDialogBuilderPresenterTest::SetUp();
        engine::UIComponents::RegisterAll();
        BackendModule::RegisterComponents();
        BackendModule::RegisterServices();
        engine::Settings::Current().Set("/debug/developmentBuild", true);
    }
    void TearDown() override {
        // Settings are shared by the whole process, so the flag is put back for tests that expect
        // a shut gate.
        engine::Settings::Current().Set("/debug/developmentBuild", false);
        ZundDialogBuilderPresenterTest::TearDown();
    }
    // Registers the plain interface class, whose default answers keep the gate shut.
    static void ShutGate() { GameServices::Register<IDebugGate>(std::make_shared<IDebugGate>()); }
    static void Tap(engine::GameObject* root, const std::string& path) {
        // An empty path means the root object itself, for rows that are buttons themselves.
        engine::GameObject* object = path.empty() ? root : root->Find(path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        // Runs the click handlers directly, without pointer input, so a successful tap says
        // nothing about whether the button can be pressed; that is asked separately.
        button->OnClick().Invoke();
    }
    static std::string TextOf(engine::GameObject* root, const std::string& path) {
        engine::GameObject* object = root->Find(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        // The marker separates a missing object or component from a text that is empty.
        return text ? text->GetText() : "<none>";
    }
    DebugDateChange* OpenClockOverride() {
        CustomDialogManager* dialog = DialogManager::Instance()->CreateDialog(Dialog::Name::DebugDateChange);
        EXPECT_NE(dialog, nullptr);
        StepSeconds(0.1);
        // Inactive children are searched too, so the part is found even while its object is
        // hidden.
        return dialog ? dialog->GetGameObject()->GetComponentInChildren<DebugDateChange>(true) : nullptr;
    }
    int DialogCount() const { return static_cast<int>(dialogCanvas->ChildCount()); }
};

TEST_F(DebugDialogsTest, TheClockOverrideMovesTheGameClockAndOffFetchesTheServerTimeAgain) {
    LoadedUser();
    const engine::DateTime server = DateTimeServer::GetNowTime();
    ASSERT_EQ(server.ToString(), "2024-06-01 12:00:00");
    DebugDateChange* part = OpenClockOverride();
    ASSERT_NE(part, nullptr);
    engine::GameObject* root = part->GetGameObject();
    EXPECT_EQ(TextOf(root, "TxtState"), "サーバー時間");
    Tap(root, "BtnDaySubtraction");
    Tap(root, "BtnHourAddtion");
    Tap(root, "BtnMinuteAddtion");
    // From 12:00:00 on 1 June, one day back, one hour and one minute on gives 2024-05-31 13:01:00.
    const engine::DateTime wanted = server.AddDays(-1).AddHours(1).AddMinutes(1);
    EXPECT_EQ(part->WorkingTime(), wanted);
    EXPECT_EQ(TextOf(root, "TxtDay"), wanted.ToString("dd日"));

    Tap(root, "BtnSwitch");
    EXPECT_EQ(TextOf(root, "TxtState"), "デバッグ時間");
    // Waits a little longer than the switch's own time, after which the button must accept taps
    // again.
    StepSeconds(DebugDateChange::kSpeed + 0.1);
    EXPECT_TRUE(root->Find("BtnSwitch")->GetComponent<engine::Button>()->IsInteractable());
    Tap(root, "BtnOk");
    EXPECT_EQ(DateTimeServer::GetNowTimeStr(), wanted.ToString());
    // OK is disabled once the chosen time has been applied.
    EXPECT_FALSE(root->Find("BtnOk")->GetComponent<engine::Button>()->IsInteractable());
    // Kept at once, not only when the dialog closes.
    engine::Preferences::Instance().SetPath(root_ + "/data/preferences.json");
    EXPECT_TRUE(DateTimeServer::IsDebugDateChange());

    // Off again: only a fetch of the server's time can bring the game clock back.
    std::vector<std::string> fetched;
    // Answers inside the call itself, so the fetch is complete when the tap returns and no frames
    // are needed.
    DateTimeServer::SetHttpGet([&](const std::string& url, double, auto done) {
        fetched.push_back(url);
        done(true, R"({"datetime": "2024-06-01 12:00:00"})");
    });
    // A clearly wrong time is planted first; otherwise the expected 2024 value might be a leftover
    // and prove nothing.
    SetClock("2020-01-01 00:00:00");
    Tap(root, "BtnSwitch");
    Tap(root, "BtnOk");
    EXPECT_FALSE(DateTimeServer::IsDebugDateChange());
    // Exactly one fetch, although two buttons were tapped.
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_NE(fetched[0].find("/api/times.php"), std::string::npos);
    EXPECT_EQ(DateTimeServer::GetNowTimeStr(), "2024-06-01 12:00:00");
}

TEST_F(DebugDialogsTest, TheDialogBrowserListsEveryDefinedNumberAndARowOpensItsDialog) {
    ZundDialogListDialog* browser = ZundDialogListDialogCreator::CreateDialog();
    ASSERT_NE(browser, nullptr);
    StepSeconds(0.1);
    engine::GameObject* content = browser->GetGameObject()->Find("Panel/Scroll/Viewport/Content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->ChildCount(), DebugTools::DialogNumbers().size());
    // The highest numbers are there, past the count of definitions.
    const int last = DebugTools::DialogNumbers().back();
    // Rows are named after the dialog number, not their position, so gaps in the numbering do not
    // matter.
    engine::GameObject* lastRow = content->Find("Dialog" + std::to_string(last));
    ASSERT_NE(lastRow, nullptr);
    EXPECT_EQ(TextOf(lastRow, "Wrapper/Text"), std::to_string(last));
    EXPECT_EQ(TextOf(lastRow, "Wrapper/Remark"), EnumToName(static_cast<Dialog::Name>(last)));

    // The browser is itself a child of the canvas, so the count is taken now. The new dialog is
    // then the child at that index.
    const int before = DialogCount();
    Tap(content, "Dialog" + std::to_string(static_cast<int>(Dialog::Name::GiftReceived)));
    StepSeconds(0.5);
    ASSERT_EQ(DialogCount(), before + 1);
    engine::GameObject* opened = dialogCanvas->GetChild(before);
    Tap(opened, "BtnClose");
    StepSeconds(0.5);
    EXPECT_EQ(DialogCount(), before);
}

TEST_F(DebugDialogsTest, TheUserDataViewShowsTheFilesAndItsButtonsAddTestGifts) {
    LoadedUser();
    ZundUserDataDialog* view = ZundUserDataDialogCreator::CreateDialog();
    ASSERT_NE(view, nullptr);
    StepSeconds(0.1);
    engine::GameObject* root = view->GetGameObject();
    // The key shown must be the one the client stored during the load.
    EXPECT_NE(TextOf(root, "Panel/TxtUserInfo").find("ユーザーID: " + client_->GetUserKey()),
              std::string::npos);
    engine::GameObject* items = root->Find("Panel/ItemAdds");
    ASSERT_NE(items, nullptr);
    // Two rows for the two items that ResetClient puts in the catalogue.
    ASSERT_EQ(items->ChildCount(), 2u);
    engine::GameObject* candy = items->GetChild(0);
    EXPECT_EQ(TextOf(candy, "Label"), "糖果");
    // Tapped twice because two gifts of the same item must still get different primary keys.
    Tap(candy, "");
    Tap(candy, "");
    const auto gifts = GiftManager::GetLocalGifts();
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_NE(gifts[0]["primaryKey"], gifts[1]["primaryKey"]);
    EXPECT_EQ(root->Find("Panel/PointAdds")->ChildCount(), client_->PointCatalogue().size());
    view->Close();
    StepSeconds(0.1);
    // Looked up by its clone name, which shows that closing removed the object and did not just
    // hide it.
    EXPECT_EQ(dialogCanvas->Find("ZundUserDataDialog(Clone)"), nullptr);
}

TEST_F(DebugDialogsTest, WithTheGateShutNoDebugDialogIsMade) {
    ShutGate();
    EXPECT_EQ(ZundDialogListDialogCreator::CreateDialog(), nullptr);
    EXPECT_EQ(ZundUserDataDialogCreator::CreateDialog(), nullptr);
    // The helper still expects the dialog object to be created; with the gate shut it must hold no
    // DebugDateChange part, hence the null.
    EXPECT_EQ(OpenClockOverride(), nullptr);
}

// Records the testers' notifications instead of scheduling them.
class RecordingNotifications : public INotifications {
public:
    struct Sent {
        std::string title, text;
        engine::DateTime at;
    };
    void ScheduleTest(const std::string& title, const std::string& text,
                      const engine::DateTime& at) override {
        sent.push_back({title, text, at});
    }
    // The regular call carries no texts, so a fixed title marks it in the list.
    void ScheduleRegularTest(const engine::DateTime& at) override { sent.push_back({"regular", "", at}); }
    std::vector<Sent> sent;
};

TEST_F(DebugDialogsTest, TestNotificationsAreSetByTheGameClock) {
    LoadedUser();
    auto notifications = std::make_shared<RecordingNotifications>();
    GameServices::Register<INotifications>(notifications);
    // Read before the two calls with no frame in between, so the times below can be compared
    // exactly.
    const engine::DateTime now = DateTimeServer::GetNowTime();
    DebugTools::MobileNotification();
    DebugTools::RegularNotification();
    ASSERT_EQ(notifications->sent.size(), 2u);
    EXPECT_EQ(notifications->sent[0].title, "test\nだよ");
    EXPECT_EQ(notifications->sent[0].text, "てすと\ndayo");
    EXPECT_EQ(notifications->sent[0].at, now.AddSeconds(DebugTools::kMobileNotificationDelay));
    EXPECT_EQ(notifications->sent[1].at, now.AddSeconds(DebugTools::kRegularNotificationDelay));
}

TEST_F(DebugDialogsTest, TheTutorialButtonFlipsTheSavedFlag) {
    EXPECT_EQ(DebugTools::TutorialLabel(), "チュートリアル:未クリア");
    EXPECT_EQ(DebugTools::ToggleTutorialFlag(), "チュートリアル:クリア");
    // Reads the save again, so the flag must have been stored and not merely changed in memory.
    SaveManager::Instance().Reload();
    EXPECT_TRUE(SaveManager::Instance().GetBool(SaveKey::SaveFileName::player, "IsTutorialFinish", false));
    // A second toggle brings back the first label, so the button works in both directions.
    EXPECT_EQ(DebugTools::ToggleTutorialFlag(), "チュートリアル:未クリア");
}

} // namespace
} // namespace game::test
