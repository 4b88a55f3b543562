/*
 * Draws the desktop ad placeholders over a plain scene with a headless renderer, saves a PNG for
 * each case and checks single pixels by colour. The fixture loads a bottom banner and an
 * interstitial and pumps time so both are filled before a test body starts. A test then changes
 * the ads, pumps so the change takes effect, draws a frame and reads pixels back; pixels read
 * before a new draw would still show the old frame.
 */
#include "platform/DesktopAds.h"
#include "platform/RendererAdOverlayDrawer.h"

#include "engine/render/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using platform::AdFormat;
using platform::AdHandle;
using platform::AdPlaceholder;
using platform::DesktopAds;

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
const engine::RenderColor kScene = engine::RenderColor::FromBytes(0xff, 0xe0, 0xf0);

std::filesystem::path ShotFolder() {
    // An unset and an empty variable both fall back to the working directory.
    const char* build = std::getenv("GAME_BINARY_DIR");
    return std::filesystem::path(build && *build ? build : ".") / "screenshots";
}

// A small scene: a pink screen with a header bar, under the ads.
class AdScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = engine::HeadlessRenderer::Create(kWidth, kHeight);
        // A fatal failure in SetUp makes gtest skip the test body, so no test uses a null
        // renderer.
        ASSERT_NE(renderer, nullptr);
        ads.SetScreenSize(kWidth, kHeight);
        // At scale 1 an ad unit is one pixel: the 56-unit banner starts at y 640 - 56 = 584.
        ads.SetDeviceScale(1.0f);
        banner = ads.CreateBannerView(AdFormat::Banner, "banner", ads.AdaptiveBannerSize(),
                                      platform::AdPosition::Bottom, nullptr);
        ads.LoadBanner(banner);
        interstitial = ads.LoadInterstitial("interstitial", nullptr);
        ads.Pump(1.0f);
    }

    void DrawFrame() {
        renderer->Clear(kScene);
        // The pixel at (2, 2) lies in this bar, which is how the tests tell whether a full-screen
        // ad covers the scene.
        renderer->DrawRect({0, 0, kWidth, 60}, engine::RenderColor::FromBytes(0xff, 0x33, 0xb0));
        platform::RendererAdOverlayDrawer drawer(*renderer);
        ads.Draw(drawer);
    }

    bool Save(const std::string& name) {
        std::filesystem::create_directories(ShotFolder());
        const auto path = ShotFolder() / name;
        // The size is read only after a successful save, since file_size throws for a missing
        // file.
        return renderer->SavePng(path.string()) && std::filesystem::file_size(path) > 0;
    }

    std::uint32_t At(float x, float y) {
        return renderer->ReadPixel(static_cast<int>(x), static_cast<int>(y));
    }

    std::unique_ptr<engine::HeadlessRenderer> renderer;
    DesktopAds ads;
    AdHandle banner = 0;
    AdHandle interstitial = 0;
};

// Packed as red, green, blue, alpha from the high byte down, so kScene's ff e0 f0 reads back as
// 0xffe0f0FF.
constexpr std::uint32_t kBannerFill = 0x4a4a52FF;
constexpr std::uint32_t kPanel = 0x202028FF;
constexpr std::uint32_t kCloseFill = 0xf0f0f0FF;
constexpr std::uint32_t kScenePixel = 0xffe0f0FF;

} // namespace

TEST_F(AdScreenshotTest, BannerStripAtTheBottom) {
    DrawFrame();
    ASSERT_TRUE(Save("platform_ads_banner.png"));
    const auto placeholders = ads.Placeholders();
    ASSERT_EQ(placeholders.size(), 1u);
    const AdPlaceholder::Rect strip = placeholders[0].area;
    EXPECT_FLOAT_EQ(strip.height, 56.0f);
    EXPECT_EQ(At(2, kHeight - 2), kBannerFill);
    EXPECT_EQ(At(2, strip.y - 1), kScenePixel) << "the scene shows above the strip";
    EXPECT_EQ(At(kWidth / 2.0f, kHeight / 2.0f), kScenePixel);
}

TEST_F(AdScreenshotTest, InterstitialCoversTheSceneWithACloseButton) {
    ads.Show(interstitial);
    ads.Pump(0.0f);
    DrawFrame();
    ASSERT_TRUE(Save("platform_ads_interstitial.png"));
    const AdPlaceholder full = ads.Placeholders().back();
    ASSERT_EQ(full.format, AdFormat::Interstitial);
    EXPECT_EQ(At(2, 2), kPanel);
    EXPECT_EQ(At(2, kHeight - 2), kPanel) << "the banner is under the interstitial";
    // Two pixels in from the corner hits the plain fill; the centre, checked next, holds the mark.
    EXPECT_EQ(At(full.closeButton.x + 2, full.closeButton.y + 2), kCloseFill);
    EXPECT_NE(
        At(full.closeButton.x + full.closeButton.width / 2, full.closeButton.y + full.closeButton.height / 2),
        kCloseFill)
        << "the close mark is drawn";

    EXPECT_TRUE(ads.HandleTap(full.closeButton.x + 2, full.closeButton.y + 2));
    // Zero seconds applies the close without moving any ad's clock.
    ads.Pump(0.0f);
    DrawFrame();
    EXPECT_EQ(At(2, 2), 0xff33b0FFu) << "closed: the scene is back";
    EXPECT_EQ(At(2, kHeight - 2), kBannerFill);
}

TEST_F(AdScreenshotTest, RewardedVideoShowsItsCountdown) {
    const AdHandle reward = ads.LoadRewarded("reward", nullptr);
    ads.Pump(1.0f);
    ads.Show(reward);
    ads.Pump(2.5f);
    DrawFrame();
    ASSERT_TRUE(Save("platform_ads_rewarded.png"));
    const AdPlaceholder full = ads.Placeholders().back();
    EXPECT_EQ(full.secondsLeft, 3);
    EXPECT_NE(full.label.find("3"), std::string::npos);
    // The bar grows from the left along the bottom edge in the same pink as the header, so the
    // right end is still panel colour halfway through.
    EXPECT_EQ(At(2, kHeight - 3), 0xff33b0FFu) << "the progress bar has started";
    EXPECT_EQ(At(kWidth - 2, kHeight - 3), kPanel);
}
