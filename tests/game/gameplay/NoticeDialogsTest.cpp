/*
 * Drives the bad-end warning and the character notices as real dialogs, from opening them through
 * button taps to closing. Time passes only through Step, so a test steps after opening or tapping
 * before it looks at the result. Besides checking texts, images and buttons, the tests draw the
 * dialogs without a window and save the pictures under "screenshots". The fixture gives the save
 * its own data folder and drops the save manager at both ends, so no instance is carried from one
 * test into the next.
 */
#include "tests/game/framework/DialogTestSupport.h"

#include "game/framework/CommonManager.h"
#include "game/framework/Constant.h"
#include "game/framework/SaveManager.h"
#include "game/gameplay/BadEndAlertDialog.h"
#include "game/gameplay/CharacterNotice.h"

#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::test {
namespace {

// The roster's notices and the chat's bad-end warning as the dialog builder
// lays them out from the built-in definitions.
class NoticeDialogsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        engine::AppPaths::SetDataDir(extraRoot_ + "/data");
        std::filesystem::create_directories(extraRoot_ + "/data");
        // Comes after the data folder is set, so the next save manager is created with the new
        // path in place rather than the previous one.
        SaveManager::DestroyInstance();
        renderer = engine::HeadlessRenderer::Create(540, 960);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        // Dropped before the base fixture tears down, while the test's data folder setting is
        // still the one made in SetUp.
        SaveManager::DestroyInstance();
        DialogTest::TearDown();
    }

    void Shoot(const std::string& name) {
        // Layout runs first so that the picture shows the positions after the latest change, such
        // as a page turn.
        engine::UISystem::UpdateLayout();
        engine::UISystem::Draw(*renderer, engine::Color::FromBytes(0xf6, 0xd8, 0xe4));
        const auto folder = std::filesystem::path(EnvDir("GAME_BINARY_DIR")) / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(renderer->SavePng((folder / name).string()));
    }

    // Also false when the button or its inner component is missing. An EXPECT_FALSE alone
    // therefore doesn't prove that a button exists; the page test expects true for the same button
    // on the other page.
    static bool Interactable(CustomDialogManager& dialog, const char* position) {
        BaseButton* button = dialog.GetButton(position);
        return button && button->GetButton() && button->GetButton()->Interactable();
    }

    std::unique_ptr<engine::HeadlessRenderer> renderer;
};

TEST_F(NoticeDialogsTest, BadEndAlertTurnsItsTwoPages) {
    CustomDialogManager* dialog = BadEndAlertDialog::Show();
    ASSERT_NE(dialog, nullptr);
    Step(0.3f);
    EXPECT_TRUE(CommonManager::IsBrowsedDialog("BadEndAlert", nullptr));
    EXPECT_EQ(dialog->TxtTitle()->GetText(), Constant::BadEndAlertTitle[0]);
    EXPECT_EQ(dialog->GetText(0)->GetText(), Constant::BadEndAlertContents[0]);
    EXPECT_FALSE(dialog->GetImage(0)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Interactable(*dialog, "LeftInDialog"));
    EXPECT_TRUE(Interactable(*dialog, "RightInDialog"));
    Shoot("badend_alert_page1.png");

    dialog->GetButton("RightInDialog")->Tap();
    Step(0.2f);
    EXPECT_EQ(dialog->TxtTitle()->GetText(), Constant::BadEndAlertTitle[1]);
    EXPECT_EQ(dialog->GetText(0)->GetText(), Constant::BadEndAlertContents[1]);
    EXPECT_TRUE(dialog->GetImage(0)->GetGameObject()->ActiveSelf());
    // The second page shows an image that the first one hides, and its text sits at a height of
    // its own.
    EXPECT_FLOAT_EQ(dialog->GetText(0)->GetGameObject()->GetTransform().LocalPosition().y,
                    BadEndAlertDialog::kPageTwoTextY);
    EXPECT_TRUE(Interactable(*dialog, "LeftInDialog"));
    EXPECT_FALSE(Interactable(*dialog, "RightInDialog"));
    EXPECT_TRUE(dialog->BtnClose()->GetGameObject()->ActiveSelf());
    Shoot("badend_alert_page2.png");

    dialog->GetButton("LeftInDialog")->Tap();
    Step(0.2f);
    EXPECT_EQ(dialog->TxtTitle()->GetText(), Constant::BadEndAlertTitle[0]);
    // The dialog is destroyed by closing, so the raw pointer can't be asked afterwards. The handle
    // turns false instead.
    engine::Handle<CustomDialogManager> handle(dialog);
    dialog->BtnClose()->Tap();
    Step(0.6f);
    EXPECT_FALSE(handle) << "the close button closes it";
}

TEST_F(NoticeDialogsTest, SingleCharacterReleaseIsCentredAndGoesOnWhenClosed) {
    bool next = false;
    // One picture name and an empty second one: the second image is hidden and the first stands at
    // x 0. The callback writes to a local, which outlives the dialog's use of it within this test.
    CharacterNotice::Open({Dialog::Name::NewReleaseCharacter2, "Home", "chara_on_11", "", true},
                          [&] { next = true; });
    Step(0.3f);
    CustomDialogManager* dialog = engine::GameObject::FindObjectOfType<CustomDialogManager>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->GetImage(0)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(dialog->GetImage(1)->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(
        dialog->GetImage(0)->GetGameObject()->GetComponent<engine::RectTransform>()->AnchoredPosition().x,
        0.0f);
    Shoot("notice_single_release.png");
    dialog->GetButton("CenterInDialog")->Tap();
    // The callback is checked after half a second of steps, not directly after the tap.
    Step(0.5f);
    EXPECT_TRUE(next);
}

TEST_F(NoticeDialogsTest, EveryRosterNoticeHasADefinition) {
    for (Dialog::Name name :
         {Dialog::Name::UnLockSpecialIllust, Dialog::Name::NewReleaseCharacter,
          Dialog::Name::NewReleaseCharacter2, Dialog::Name::NewCharacterInfo, Dialog::Name::NewCharacterInfo2,
          Dialog::Name::NewCharacterInfo3, Dialog::Name::BadEndAlert}) {
        EXPECT_TRUE(DialogManager::Instance()->HasDefinition(name)) << EnumToName(name);
    }
    // The pair layout is opened with empty names and no callback. The check here is that it can be
    // laid out, drawn and saved as a picture.
    CharacterNotice::Open({Dialog::Name::NewReleaseCharacter2, "", "", "", false}, nullptr);
    Step(0.3f);
    Shoot("notice_pair_release.png");
}

} // namespace
} // namespace game::test
