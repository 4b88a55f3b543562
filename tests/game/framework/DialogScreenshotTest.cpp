/*
 * Opens two dialogs with definitions of its own, draws them without a window and saves each
 * picture as a PNG. The fixture adds a headless renderer to the dialog fixture; a test opens a
 * dialog, lets time pass, shoots, and then checks pixels or object state. The pictures stay in the
 * screenshots folder after the run.
 */
#include "DialogTestSupport.h"

#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Text.h"

namespace game::test {
namespace {

std::filesystem::path ShotFolder() {
    return std::filesystem::path(EnvDir("GAME_BINARY_DIR")) / "screenshots";
}

class DialogScreenshotTest : public DialogTest {
protected:
    // The base set-up comes first because it makes the extra content root that the definitions are
    // written to. They must be in place before a test opens a dialog. The renderer has the same
    // 540 x 960 size as the screen, so one screen unit is one pixel.
    void SetUp() override {
        DialogTest::SetUp();
        renderer = engine::HeadlessRenderer::Create(540, 960);
        ASSERT_NE(renderer, nullptr);
        // A light screen behind the dialog canvas.
        WriteInfos("Dialogs_Rozk", R"({
          "ReviewRequestHappyEndNegative": {"BasePrefab": "DialogBase",
            "Title": {"Name": "確認"},
            "Texts": [{"Name": "今天的約會真的很開心呢！\n如果妳也喜歡這段故事，願意花一點時間為我們留下評價嗎？妳的每一句鼓勵，都是我們繼續創作更多動人故事的力量。之後也請繼續陪伴他們，一起度過更多心動的時光吧。", "PosY": 60}],
            "Buttons": [{"PositionType": "LeftInDialog", "Name": "下次再說"}, {"PositionType": "RightInDialog", "Name": "前往評價"}]},
          "DownloadConfirm": {"BasePrefab": "DialogTab", "Title": {"Name": "遊戲說明"}, "EnableBottomCenterCloseButton": true,
            "Tabs": [
              {"Title": {"Name": "愛心"}, "Texts": [{"Name": "每30秒恢復一顆愛心。\n送出愛心能讓他更快回覆。", "PosY": 20}]},
              {"Title": {"Name": "道具"}, "Texts": [{"Name": "糖果可以補滿愛心，\n眼鏡能看出回答的好壞。", "PosY": 20}]},
              {"Title": {"Name": "約會"}, "Texts": [{"Name": "好感度達到80%以上，\n就能迎來約會結局！", "PosY": 20}]}],
            "Buttons": [{"PositionType": "CenterInDialog", "Name": "OK"}]}})");
    }

    std::string Shoot(const std::string& name) {
        // Layout is brought up to date before drawing, so changes made since the last frame show
        // in the picture.
        engine::UISystem::UpdateLayout();
        engine::UISystem::Draw(*renderer, engine::Color::FromBytes(0xf6, 0xd8, 0xe4));
        std::filesystem::create_directories(ShotFolder());
        const std::string path = (ShotFolder() / name).string();
        EXPECT_TRUE(renderer->SavePng(path));
        EXPECT_GT(std::filesystem::file_size(path), 0u);
        return path;
    }

    // Red and green of a pixel in the 540 x 960 shot.
    std::pair<int, int> RedGreen(int x, int y) {
        // Red sits in the top byte and green in the next: 0xF6D8E4FF gives 246 and 216.
        const std::uint32_t p = renderer->ReadPixel(x, y);
        return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff)};
    }

    std::unique_ptr<engine::HeadlessRenderer> renderer;
};

TEST_F(DialogScreenshotTest, TwoButtonDialogWithALongMessage) {
    CustomDialogManager* dialog = Open(Dialog::Name::ReviewRequestHappyEndNegative);
    ASSERT_NE(dialog, nullptr);
    Step(0.3f);
    engine::Text* message = dialog->GetText(0);
    ASSERT_NE(message, nullptr);
    // The message has one line break of its own, which makes two lines, so more than three proves
    // wrapping.
    EXPECT_GT(message->Layout().Lines().size(), 3u); // wrapped inside the body
    Shoot("dialog_two_buttons.png");
    // Right button (orange) at (210, -370) of 1080 x 1920, screen scale 0.5.
    const auto right = RedGreen(270 + 105 - 60, 480 + 185);
    EXPECT_GT(right.first, 200);
    EXPECT_LT(right.second, 170);
    // The left one is grey.
    const auto left = RedGreen(270 - 105 + 60, 480 + 185);
    // Grey means red and green nearly agree; the sample at (225, 665) mirrors the right one.
    EXPECT_NEAR(left.first, left.second, 12);
}

TEST_F(DialogScreenshotTest, TabbedDialogOnItsSecondTab) {
    CustomDialogManager* dialog = Open(Dialog::Name::DownloadConfirm);
    ASSERT_NE(dialog, nullptr);
    Step(0.3f);
    // Tabs count from 1, so 2 shows tab2Content and hides tab1Content.
    dialog->ShowTabView(2);
    Shoot("dialog_tabs.png");
    EXPECT_FALSE(dialog->Tabs()->Find("tab1Content")->ActiveSelf());
    EXPECT_TRUE(dialog->Tabs()->Find("tab2Content")->ActiveSelf());
}

} // namespace
} // namespace game::test
