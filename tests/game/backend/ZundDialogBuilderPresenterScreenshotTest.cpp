#include "ZundDialogBuilderPresenterFixture.h"

#include "game/backend/ZundErrorDialogCreator.h"

#include "engine/render/HeadlessRenderer.h"

namespace game::test {
namespace {

// Headless pictures of the backend's dialog and busy overlay, written into
// the build tree for people to look at.
class ZundDialogBuilderPresenterScreenshotTest : public ZundDialogBuilderPresenterTest {
protected:
    void SetUp() override {
        ZundDialogBuilderPresenterTest::SetUp();
        renderer = engine::HeadlessRenderer::Create(540, 960);
        ASSERT_NE(renderer, nullptr);
    }

    void Shoot(const std::string& name) {
        engine::UISystem::UpdateLayout();
        engine::UISystem::Draw(*renderer, engine::Color::FromBytes(0xf6, 0xd8, 0xe4));
        const char* binary = std::getenv("GAME_BINARY_DIR");
        const std::filesystem::path folder = std::filesystem::path(binary ? binary : ".") / "screenshots";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / name).string();
        ASSERT_TRUE(renderer->SavePng(path));
        EXPECT_GT(std::filesystem::file_size(path), 0u);
    }

    // Red and green of a pixel in the 540 x 960 shot.
    std::pair<int, int> RedGreen(int x, int y) {
        const std::uint32_t p = renderer->ReadPixel(x, y);
        return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff)};
    }

    std::unique_ptr<engine::HeadlessRenderer> renderer;
};

TEST_F(ZundDialogBuilderPresenterScreenshotTest, ConnectionErrorDialog) {
    ASSERT_TRUE(ZundErrorDialogCreator::CreateRequestErrorDialog(-1, client_->ErrorDialogContext()));
    StepSeconds(0.3);
    Shoot("zund_error_dialog.png");
    // The orange OK button at (0, -370) of 1080 x 1920, screen scale 0.5.
    const auto button = RedGreen(270 + 60, 480 + 185);
    EXPECT_GT(button.first, 200);
    EXPECT_LT(button.second, 170);
}

TEST_F(ZundDialogBuilderPresenterScreenshotTest, BusyOverlay) {
    builder->ShowBusyOverlay(true);
    StepSeconds(0.6);
    Shoot("zund_busy_overlay.png");
    // The pink screen behind is dimmed towards grey.
    const auto corner = RedGreen(20, 20);
    EXPECT_LT(corner.first, 200);
    EXPECT_LT(corner.first - corner.second, 20);
}

} // namespace
} // namespace game::test
