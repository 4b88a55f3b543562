/*
 * Drives the transfer dialog through its buttons and checks which panel is shown after each step.
 * The paths covered are an upload that fails and is then repeated, a refused request, and a
 * receive form with bad input. Each test opens the dialog once and reaches its panels by object
 * path; between taps the client is pumped so that replies can change the panel. The backend can be
 * exchanged in the middle of a test, from the loopback server to a stub with a fixed answer and
 * back.
 */
#include "ZundDialogBuilderPresenterFixture.h"

#include "game/backend/BackendModule.h"
#include "game/backend/transfer/InheritanceDialog.h"
#include "game/backend/transfer/ZundInheritance.h"
#include "game/framework/AESCryption.h"
#include "game/framework/NotificationCenter.h"
#include "game/framework/ScreenComponents.h"

#include "engine/util/Preferences.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIComponents.h"

namespace game::test {
namespace {

// The transfer dialog's panels against the loopback server, or a stub that
// refuses, driven by its buttons.
class InheritanceDialogTest : public ZundDialogBuilderPresenterTest {
protected:
    void SetUp() override {
        ZundDialogBuilderPresenterTest::SetUp();
        engine::UIComponents::RegisterAll();
        ScreenComponents::RegisterAll();
        BackendModule::RegisterComponents();
        ZundInheritance::Register();
        // UseStub points the client at another address, so the loopback server's address is kept
        // here for UseRealServer.
        serverUrl_ = client_->BaseUrl();
        // The dialog hears the transfer flow's notifications as in the game.
        client_->SetNotificationPoster([this](const std::string& name, std::optional<int> type) {
            // The post is kept in posts_ for the tests, with -1 where there is no request type,
            // and then passed on to the notification centre so that the dialog can react to it.
            posts_.push_back({name, type.value_or(-1)});
            NotificationCenter::DefaultCenter()->PostNotification(client_, name);
        });
    }
    InheritanceDialog* Open() {
        InheritanceDialog* dialog = InheritanceDialogCreator::CreateDialog(nullptr);
        // A fatal assertion cannot be used in a function that returns a value, so a failed
        // creation is only recorded here and a null dialog is returned.
        EXPECT_NE(dialog, nullptr);
        dialogObject_ = dialog ? dialog->GetGameObject() : nullptr;
        StepSeconds(0.1);
        return dialog;
    }
    void Tap(const std::string& path) {
        engine::GameObject* object = dialogObject_->Find(path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        // Invokes the click handlers directly, without a pointer event, then steps a few frames so
        // that the panel change takes effect. A failed assertion leaves only this helper; the
        // calling test goes on.
        button->OnClick().Invoke();
        StepSeconds(0.05);
    }
    bool Shown(const std::string& path) {
        engine::GameObject* object = dialogObject_->Find(path);
        // Looks only at the object's own active flag, so an active object under a hidden parent
        // still counts as shown. A path that is not found counts as hidden.
        return object && object->ActiveSelf();
    }
    void UseStub(int status, const std::string& body) {
        // Assigning the new HTTP client destroys the old one, so this must be called with no
        // request in flight. The stub has to exist before the address is set, because its port is
        // part of that address.
        http_ = std::make_unique<engine::HttpClient>();
        client_->SetHttpClient(http_.get());
        stub_ = std::make_unique<StubServer>(status, body);
        UseBackend("http://127.0.0.1:" + std::to_string(stub_->Port()));
        client_->SetConnectUrlServer(ZundManager::ZundConnectServer::LocalhostServer);
    }
    void UseRealServer() {
        http_ = std::make_unique<engine::HttpClient>();
        client_->SetHttpClient(http_.get());
        UseBackend(serverUrl_);
        client_->SetConnectUrlServer(ZundManager::ZundConnectServer::LocalhostServer);
    }
    std::string serverUrl_;
    engine::Handle<engine::GameObject> dialogObject_;
};

TEST_F(InheritanceDialogTest, AFailedUploadCanBeSentAgainAndThenShowsThePassword) {
    LoadedUser();
    InheritanceDialog* dialog = Open();
    Tap("Body/Choices/BtnChoiceSend");
    ASSERT_TRUE(PumpIdle());
    ASSERT_TRUE(Shown("Body/Rules"));
    Tap("Body/Rules/BtnRuleYes");
    ASSERT_TRUE(Shown("Body/Sends"));
    // The stub comes in only now, so the steps up to the send panel run against the real server
    // and just the upload meets the 500.
    UseStub(500, "");
    Tap("Body/Sends/BtnSend");
    ASSERT_TRUE(PumpIdle());
    ASSERT_TRUE(Shown("Body/SendFailed"));
    EXPECT_FALSE(dialog->_isConnecting);
    // The failed panel leaves the dialog free: retry, then a real send.
    UseRealServer();
    // Retry leads back to the send panel and sends nothing itself; the upload needs the second tap
    // on BtnSend.
    Tap("Body/SendFailed/BtnSendFailedRetry");
    ASSERT_TRUE(Shown("Body/Sends"));
    Tap("Body/Sends/BtnSend");
    ASSERT_TRUE(PumpIdle());
    ASSERT_TRUE(Shown("Body/SendComplete"));
    auto* password = dialogObject_->Find("Body/SendComplete/TxtClientPassword")->GetComponent<engine::Text>();
    EXPECT_EQ(password->GetText(), ZundInheritance::IssuedPassword());
    auto* limit = dialogObject_->Find("Body/SendComplete/TxtTimeLimit")->GetComponent<engine::Text>();
    // Issued 2024-06-01 12:00:00 (the server's Japan time) plus the record's 30 days.
    EXPECT_NE(limit->GetText().find("2024年07月01日 12時00分"), std::string::npos) << limit->GetText();
}

TEST_F(InheritanceDialogTest, ARefusedSwitchLeavesTheFirstPanelUsable) {
    LoadedUser();
    // Stores a client password, encrypted with the fixture's key, before the dialog opens.
    engine::Preferences::Instance().SetString(ZundManager::CLIENT_PASSWORD_KEY,
                                              AESCryption::Encrypt("oldpassword", kAesIV, kAesKey));
    // The HTTP status is 200 and the refusal stands in the JSON body, so the client has to read
    // the body to see it. The test above covers the other case, a plain HTTP 500.
    UseStub(200, R"({"status": 500})");
    InheritanceDialog* dialog = Open();
    ASSERT_TRUE(PumpIdle());
    Tap("Body/Choices/BtnChoiceSend");
    ASSERT_TRUE(PumpIdle());
    EXPECT_FALSE(dialog->_isConnecting);
    EXPECT_TRUE(Shown("Body/Choices"));
    // Tapping the other choice shows that the first panel still reacts after the refusal and is
    // not merely visible.
    Tap("Body/Choices/BtnChoiceReceive");
    EXPECT_TRUE(Shown("Body/Rules"));
}

TEST_F(InheritanceDialogTest, BadInputIsRefusedWithoutARequest) {
    LoadedUser();
    Open();
    Tap("Body/Choices/BtnChoiceReceive");
    Tap("Body/Rules/BtnRuleYes");
    auto* id = dialogObject_->Find("Body/Receives/InputFieldUserId")->GetComponent<engine::InputField>();
    auto* password =
        dialogObject_->Find("Body/Receives/InputFieldPassword")->GetComponent<engine::InputField>();
    // The password is valid in each round, so only the id can cause the alert. The ids are empty,
    // upper case, or hold a space, a hyphen or full-width digits, which are not ASCII digits.
    for (const char* text : {"", "ABC", "ab c", "ab-c", "１２３"}) {
        SCOPED_TRACE(text);
        id->SetText(text);
        password->SetText("abc123");
        Tap("Body/Receives/BtnReceive");
        EXPECT_TRUE(Shown("Body/Receives/TxtReceiveAlert"));
        // Checked straight after the tap without pumping for a reply, so a request that had been
        // started would still show as connecting.
        EXPECT_FALSE(client_->IsConnecting());
    }
}

} // namespace
} // namespace game::test
