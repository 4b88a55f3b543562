/*
 * Draws one scene with the window renderer and with the headless one and compares the two frames
 * pixel by pixel. The scene mixes slicing, radial fill, rotation, blending, clipping and text, so
 * that a difference in any of these shows up in one comparison. Small differences are tolerated,
 * both per channel and in the number of pixels.
 */
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

// The same frame for both back ends: a sliced image, a radial fill, a
// rotated bar, clipped text.
void DrawScene(Renderer& r, const Sprite& sprite) {
    r.Clear(RenderColor::FromBytes(30, 30, 40));
    SpriteDraw sliced;
    sliced.sprite = &sprite;
    sliced.type = ImageType::Sliced;
    sliced.rect = {10, 10, 100, 40};
    sliced.color = {1, 0.8f, 0.8f, 1};
    r.DrawSprite(sliced);
    SpriteDraw fill;
    // No sprite is set, so this one is filled with plain colour; its half alpha brings blending
    // into the comparison.
    fill.rect = {10, 60, 50, 50};
    fill.type = ImageType::Filled;
    fill.fill = {FillMethod::Radial360, 0, 0.4f, true};
    fill.color = {0, 1, 0, 0.5f};
    r.DrawSprite(fill);
    // The pivot is the middle of the bar: 70 + 60 / 2 and 80 + 6 / 2.
    r.DrawRect({70, 80, 60, 6}, {1, 1, 0, 1}, ScreenTransform::RotationAbout(30, {100, 83}));
    // Narrower and lower than the text box below, so the clip can cut into the text.
    r.PushClip({0, 110, 80, 30});
    TextSettings settings;
    settings.fontSize = 16;
    settings.rect = {0, 110, 140, 40};
    r.DrawText(TextLayout::Build("你好，世界", settings), RenderColor::White());
    r.PopClip();
}

std::shared_ptr<Sprite> Frame() {
    std::vector<std::uint8_t> rgba(12 * 12 * 4, 255);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            if (x >= 4 && x < 8 && y >= 4 && y < 8) {
                // Clears red in the middle 4 x 4 block, giving a cyan centre in a white frame. The
                // border of 4 set below follows the same edges.
                rgba[(y * 12 + x) * 4 + 0] = 0;
            }
        }
    }
    auto sprite = Sprite::FromTexture(Texture::FromRgba(12, 12, rgba));
    sprite->texture->SetSmooth(false);
    sprite->border = {4, 4, 4, 4};
    return sprite;
}

TEST(RenderBackendTest, WindowAndHeadlessDrawTheSameFrame) {
    ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
    auto window = WindowRenderer::Create("test", 140, 150);
    if (!window) {
        GTEST_SKIP() << "no window back end under this video driver";
    }
    auto headless = HeadlessRenderer::Create(140, 150);
    ASSERT_NE(headless, nullptr);
    auto sprite = Frame();
    DrawScene(*window, *sprite);
    DrawScene(*headless, *sprite);
    std::vector<std::uint8_t> a, b;
    ASSERT_TRUE(window->ReadPixels(a));
    ASSERT_TRUE(headless->ReadPixels(b));
    ASSERT_EQ(a.size(), b.size());
    int different = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            // Compares red, green and blue but not alpha, and leaves the loop at the first
            // mismatch so that a pixel counts once.
            if (std::abs(a[i + c] - b[i + c]) > 8) {
                ++different;
                break;
            }
        }
    }
    // The frame has 140 x 150 = 21000 pixels, so fewer than 210 may differ.
    EXPECT_LT(different, static_cast<int>(a.size() / 4 / 100)) << "more than 1% of pixels differ";
    window->Present();
}

} // namespace
