/*
 * Tests the life of the notice page that the dialog opens in a web view: it opens over the
 * dialog's own area, marks the notices as read, and closes with the dialog. The web view is a fake
 * that logs device calls, so the tests count open and close calls and compare them with the
 * client's flag and the web view object on the canvas. The dialog acts while frames are stepped,
 * which is why each test steps after creating or destroying it.
 */
#include "ZundDialogBuilderPresenterFixture.h"

#include "game/backend/BackendModule.h"
#include "game/backend/notice/ZundNoticeDialog.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/SaveKey.h"
#include "game/framework/WebViewUtils.h"

#include "engine/ui/Button.h"
#include "engine/ui/UIComponents.h"
#include "engine/util/Preferences.h"

namespace game::test {
namespace {

using Kind = platform::DeviceCall::Kind;

// The notice dialog over the fake web view: the page it opens, where, and
// that it is closed again however the dialog goes.
class NoticeDialogTest : public ZundDialogBuilderPresenterTest {
protected:
    void SetUp() override {
        ZundDialogBuilderPresenterTest::SetUp();
        engine::UIComponents::RegisterAll();
        BackendModule::RegisterComponents();
    }
    static std::vector<platform::DeviceCall> Calls(Kind kind) {
        return platform::Services::Fakes().device->Calls(kind);
    }
    static std::string LastRead() {
        return engine::Preferences::Instance().GetString(
            EnumToName(SaveKey::PlayerPrefs::zund_last_read_notices), "<none>");
    }
};

TEST_F(NoticeDialogTest, OpensTheNoticePageOverItsAreaAndClosesItWithTheDialog) {
    ZundNoticeDialog* dialog = ZundNoticeDialogCreator::CreateDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog is destroyed within this test, so its object is held through a handle, which
    // turns false once the object is gone. A raw pointer could not be checked after that.
    engine::Handle<engine::GameObject> object(dialog->GetGameObject());
    StepSeconds(0.1);
    const std::vector<platform::DeviceCall> opened = Calls(Kind::WebViewOpen);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].url, client_->GetNoticeUrl());
    engine::GameObject* area = object->Find("Body/Webview");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Tag(), ZundNoticeDialog::kWebViewTag);
    EXPECT_EQ(opened[0].margins, WebViewUtils::ToMargins(*engine::RectTransform::Of(area)));
    // Margins above zero show that the page leaves room for the dialog's frame; the equality check
    // alone would also pass for an area that fills the screen.
    EXPECT_GT(opened[0].margins.left, 0);
    EXPECT_GT(opened[0].margins.top, 0);
    EXPECT_TRUE(client_->IsNoticeWebViewOpen());
    EXPECT_NE(dialogCanvas->Find(ZundManager::kWebViewObjectName), nullptr);
    EXPECT_EQ(LastRead(), DateTimeServer::GetNowTimeStr()) << "opening reads the notices";

    object->Find("Body/BtnClose")->GetComponent<engine::Button>()->OnClick().Invoke();
    StepSeconds(0.1);
    // Exactly one close call is expected, although the button and the destruction of the dialog
    // both come into play here.
    EXPECT_EQ(Calls(Kind::WebViewClose).size(), 1u);
    EXPECT_FALSE(platform::Services::WebView().IsOpen());
    EXPECT_FALSE(client_->IsNoticeWebViewOpen());
    EXPECT_FALSE(object);
    EXPECT_EQ(dialogCanvas->Find(ZundManager::kWebViewObjectName), nullptr);
}

// A scene change takes the dialog with it: the page does not stay over the next screen.
TEST_F(NoticeDialogTest, ThePageClosesWhenTheDialogIsDestroyedAnyOtherWay) {
    ZundNoticeDialog* dialog = ZundNoticeDialogCreator::CreateDialog();
    ASSERT_NE(dialog, nullptr);
    StepSeconds(0.1);
    ASSERT_TRUE(platform::Services::WebView().IsOpen());
    // Destroying the canvas takes the dialog down without its close button, so the page can only
    // be closed by the dialog's own destruction. The dialog pointer must not be used after this.
    engine::Destroy(dialogCanvas);
    StepSeconds(0.1);
    EXPECT_FALSE(platform::Services::WebView().IsOpen());
    EXPECT_FALSE(client_->IsNoticeWebViewOpen());
}

// The page opens only at an http or https address.
TEST_F(NoticeDialogTest, ANoticeAddressThatIsNotWebOpensNothing) {
    UseBackend("file:///etc");
    client_->SetConnectUrlServer(ZundManager::ZundConnectServer::LocalhostServer);
    // Makes sure that the client really offers a file address. Otherwise the missing open call
    // below would prove nothing about the scheme.
    ASSERT_EQ(client_->GetNoticeUrl().rfind("file:", 0), 0u);
    ZundNoticeDialog* dialog = ZundNoticeDialogCreator::CreateDialog();
    // The dialog itself is still created; only the page is left out, along with its web view
    // object.
    ASSERT_NE(dialog, nullptr);
    StepSeconds(0.1);
    EXPECT_TRUE(Calls(Kind::WebViewOpen).empty());
    EXPECT_FALSE(client_->IsNoticeWebViewOpen());
    EXPECT_EQ(dialogCanvas->Find(ZundManager::kWebViewObjectName), nullptr);
}

} // namespace
} // namespace game::test
