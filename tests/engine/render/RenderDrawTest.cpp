/*
 * Draws small scenes with the headless renderer and reads single pixels back to check rectangles,
 * blending, tinting, slicing, fills, clips, transforms and textures. The fixture gives each of its
 * tests a fresh black 100 x 100 canvas, so coordinates can be worked out by hand and untouched
 * pixels read as black. Sample points are mostly placed a little to either side of an expected
 * edge. Tests that need another canvas size, or just a texture, do without the fixture.
 */
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/SpriteMesh.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

// Packed with red in the top byte, then green, blue and alpha in the lowest, which is the order
// ReadPixel and PixelRgba return.
constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0x00FF00FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;
constexpr std::uint32_t kBlack = 0x000000FF;

// A 9 x 9 texture: a 3-pixel red frame around a blue centre.
std::shared_ptr<Sprite> FramedSprite() {
    std::vector<std::uint8_t> rgba(9 * 9 * 4);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            // Texels 3 to 5 on both axes, matching the border of 3 set below, so a slice is either
            // wholly red or wholly blue.
            const bool centre = x >= 3 && x < 6 && y >= 3 && y < 6;
            std::uint8_t* p = &rgba[(y * 9 + x) * 4];
            p[0] = centre ? 0 : 255;
            p[2] = centre ? 255 : 0;
            p[3] = 255;
        }
    }
    auto sprite = Sprite::FromTexture(Texture::FromRgba(9, 9, rgba), "frame");
    // With smoothing off, scaled texels keep hard edges and pixels can be compared for exact
    // colour.
    sprite->texture->SetSmooth(false);
    sprite->border = {3, 3, 3, 3};
    return sprite;
}

class RenderDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = HeadlessRenderer::Create(100, 100);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use renderer
        // without checking it.
        ASSERT_NE(renderer, nullptr);
        renderer->Clear(RenderColor::Black());
    }
    std::unique_ptr<HeadlessRenderer> renderer;
};

TEST_F(RenderDrawTest, FilledRectCoversItsPixelsOnly) {
    renderer->DrawRect({10, 10, 20, 20}, {1, 0, 0, 1});
    EXPECT_EQ(renderer->ReadPixel(10, 10), kRed);
    // The last covered pixel is 29, as a rectangle from 10 with width 20 ends just before 30.
    EXPECT_EQ(renderer->ReadPixel(29, 29), kRed);
    EXPECT_EQ(renderer->ReadPixel(30, 30), kBlack);
    EXPECT_EQ(renderer->ReadPixel(9, 15), kBlack);
}

TEST_F(RenderDrawTest, AlphaBlendsOverWhatIsThere) {
    renderer->DrawRect({0, 0, 50, 50}, {0, 0, 1, 1});
    // Half red over opaque blue leaves about 128 of red and 127 of blue; the tolerance of 3 allows
    // for rounding in the blend.
    renderer->DrawRect({0, 0, 50, 50}, {1, 0, 0, 0.5f});
    const std::uint32_t p = renderer->ReadPixel(25, 25);
    EXPECT_NEAR(static_cast<int>(p >> 24), 128, 3);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 127, 3);
}

TEST_F(RenderDrawTest, TextureIsModulatedByColour) {
    auto sprite = FramedSprite();
    SpriteDraw draw;
    draw.sprite = sprite.get();
    // Ten times the texture's size, so pixel 5 shows texel 0, in the red frame, and pixel 45 shows
    // texel 4, in the blue centre.
    draw.rect = {0, 0, 90, 90};
    draw.color = {1, 1, 1, 1};
    renderer->DrawSprite(draw);
    EXPECT_EQ(renderer->ReadPixel(5, 5), kRed);
    EXPECT_EQ(renderer->ReadPixel(45, 45), kBlue);
    // Tinting multiplies channel by channel: without red the pure red frame turns black, and as it
    // is opaque it covers what was drawn before.
    draw.color = {0, 1, 1, 1};
    renderer->DrawSprite(draw);
    EXPECT_EQ(renderer->ReadPixel(5, 5), kBlack);
}

TEST_F(RenderDrawTest, SlicedSpriteKeepsBorderWidths) {
    auto sprite = FramedSprite();
    SpriteDraw draw;
    draw.sprite = sprite.get();
    draw.type = ImageType::Sliced;
    // Spans x 10 to 89 and y 10 to 49. The borders keep 3 pixels, so the centre runs from x 13 to
    // 86, whereas plain stretching would make the left border about 27 pixels wide.
    draw.rect = {10, 10, 80, 40};
    renderer->DrawSprite(draw);
    EXPECT_EQ(renderer->ReadPixel(11, 30), kRed);  // left border, 3 px wide
    EXPECT_EQ(renderer->ReadPixel(14, 30), kBlue); // centre starts after it
    EXPECT_EQ(renderer->ReadPixel(85, 30), kBlue);
    EXPECT_EQ(renderer->ReadPixel(88, 30), kRed); // right border
    EXPECT_EQ(renderer->ReadPixel(50, 11), kRed); // top border
    EXPECT_EQ(renderer->ReadPixel(50, 48), kRed); // bottom border
}

TEST_F(RenderDrawTest, SlicedWithoutCentreLeavesItEmpty) {
    auto sprite = FramedSprite();
    SpriteDraw draw;
    draw.sprite = sprite.get();
    draw.type = ImageType::Sliced;
    // Drops the middle piece alone; the frame around it must still be drawn.
    draw.fillCenter = false;
    draw.rect = {10, 10, 80, 40};
    renderer->DrawSprite(draw);
    EXPECT_EQ(renderer->ReadPixel(50, 30), kBlack);
    EXPECT_EQ(renderer->ReadPixel(11, 30), kRed);
}

struct FillCase {
    const char* name;
    FillMethod method;
    // Its meaning depends on the method: in the rows below, 0 is the left edge for a horizontal
    // fill and the bottom edge for a vertical one, and 1 is the opposite edge.
    int origin;
    bool clockwise;
    float amount;
    // Sample points expected in the fill colour. Either list may be empty, as in the rows for no
    // fill and for a complete fill.
    std::vector<std::pair<int, int>> filled;
    std::vector<std::pair<int, int>> empty;
};

// The base fixture is already a test class, so the parameter comes in through the interface class;
// TestWithParam would bring in a second Test base.
class RenderFillTest : public RenderDrawTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(RenderFillTest, FillsTheExpectedPart) {
    const FillCase& c = GetParam();
    SpriteDraw draw;
    draw.rect = {0, 0, 100, 100};
    draw.color = {0, 1, 0, 1};
    draw.type = ImageType::Filled;
    // On a 100-pixel square a linear amount is the edge position: 0.4 from the left ends at x 40,
    // so 38 is filled and 42 is not, while 0.25 from the bottom ends at y 75. For radial90 the
    // pivot is the bottom-left corner, and half of the quarter turn covers what lies above the
    // diagonal. For radial180 the pivot is the middle of the bottom edge, and half of the turn
    // covers the left side.
    draw.fill = {c.method, c.origin, c.amount, c.clockwise};
    renderer->DrawSprite(draw);
    for (auto [x, y] : c.filled) {
        EXPECT_EQ(renderer->ReadPixel(x, y), kGreen) << c.name << " at " << x << "," << y;
    }
    for (auto [x, y] : c.empty) {
        EXPECT_EQ(renderer->ReadPixel(x, y), kBlack) << c.name << " at " << x << "," << y;
    }
}

// Screen y grows downwards: (5, 95) is the bottom-left corner.
INSTANTIATE_TEST_SUITE_P(
    Fills, RenderFillTest,
    ::testing::Values(
        FillCase{"left40", FillMethod::Horizontal, 0, true, 0.4f, {{5, 50}, {38, 50}}, {{42, 50}, {95, 50}}},
        FillCase{"right40", FillMethod::Horizontal, 1, true, 0.4f, {{95, 50}, {62, 50}}, {{58, 50}, {5, 50}}},
        FillCase{"bottom25", FillMethod::Vertical, 0, true, 0.25f, {{50, 95}, {50, 77}}, {{50, 73}, {50, 5}}},
        FillCase{"top25", FillMethod::Vertical, 1, true, 0.25f, {{50, 5}, {50, 23}}, {{50, 27}, {50, 95}}},
        // From the bottom, clockwise: the left half comes first.
        FillCase{"radial360half",
                 FillMethod::Radial360,
                 0,
                 true,
                 0.5f,
                 {{10, 50}, {30, 90}, {30, 10}},
                 {{90, 50}, {70, 10}, {70, 90}}},
        FillCase{"radial360quarterCcw",
                 FillMethod::Radial360,
                 0,
                 false,
                 0.25f,
                 {{90, 90}, {70, 80}},
                 {{10, 90}, {10, 10}, {90, 10}}},
        FillCase{"radial90",
                 FillMethod::Radial90,
                 0,
                 true,
                 0.5f,
                 {{5, 10}, {30, 40}},
                 {{95, 90}, {60, 95}, {50, 60}}},
        FillCase{
            "radial180", FillMethod::Radial180, 0, true, 0.5f, {{10, 60}, {40, 10}}, {{90, 60}, {60, 10}}},
        FillCase{"none", FillMethod::Radial360, 0, true, 0.0f, {}, {{50, 50}, {10, 10}}},
        FillCase{"full", FillMethod::Radial360, 0, true, 1.0f, {{1, 1}, {98, 98}, {50, 50}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderDrawTest, NestedClipsIntersect) {
    renderer->PushClip({10, 10, 50, 50});
    renderer->PushClip({40, 40, 50, 50});
    // The first clip ends at 60 and the second starts at 40 on both axes, which leaves 20 x 20
    // pixels in common.
    EXPECT_EQ(renderer->CurrentClip(), (PixelRect{40, 40, 20, 20}));
    renderer->DrawRect({0, 0, 100, 100}, {1, 0, 0, 1});
    EXPECT_EQ(renderer->ReadPixel(45, 45), kRed);
    EXPECT_EQ(renderer->ReadPixel(30, 30), kBlack);
    EXPECT_EQ(renderer->ReadPixel(70, 70), kBlack);
    renderer->PopClip();
    // After one pop the outer clip must be back in force: (30, 30) can be painted again, but (70,
    // 70) still lies outside it.
    renderer->DrawRect({0, 0, 100, 100}, {0, 1, 0, 1});
    EXPECT_EQ(renderer->ReadPixel(30, 30), kGreen);
    EXPECT_EQ(renderer->ReadPixel(70, 70), kBlack);
    renderer->PopClip();
    EXPECT_EQ(renderer->ClipDepth(), 0u);
}

TEST_F(RenderDrawTest, DisjointClipsDrawNothing) {
    renderer->PushClip({0, 0, 10, 10});
    renderer->PushClip({50, 50, 10, 10});
    // The two clips share no pixel. An empty intersection must block drawing and not be taken for
    // no clip at all, nor for either clip on its own.
    renderer->DrawRect({0, 0, 100, 100}, {1, 0, 0, 1});
    EXPECT_EQ(renderer->ReadPixel(5, 5), kBlack);
    EXPECT_EQ(renderer->ReadPixel(55, 55), kBlack);
}

TEST_F(RenderDrawTest, RotationTurnsAboutTheCentre) {
    // A thin horizontal bar turned by 90 degrees becomes a vertical one.
    const auto rotate = ScreenTransform::RotationAbout(90, {50, 50});
    // The bar covers x 10 to 90 and y 45 to 55, and the turn swaps these ranges. A quarter turn
    // looks the same in both directions, so this does not check the sense of rotation.
    renderer->DrawRect({10, 45, 80, 10}, {1, 0, 0, 1}, rotate);
    EXPECT_EQ(renderer->ReadPixel(50, 15), kRed);
    EXPECT_EQ(renderer->ReadPixel(50, 85), kRed);
    EXPECT_EQ(renderer->ReadPixel(15, 50), kBlack);
}

TEST_F(RenderDrawTest, MapRectPlacesLocalRectOnCorners) {
    // The three points are the places for the top-left, top-right and bottom-left corners. The
    // fourth corner follows from them: (60, 20) + (20, 40) - (20, 20) = (60, 40).
    const auto t = ScreenTransform::MapRect({0, 0, 1, 1}, {20, 20}, {60, 20}, {20, 40});
    const ScreenPoint p = t.Apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 60);
    EXPECT_FLOAT_EQ(p.y, 40);
    renderer->DrawRect({0, 0, 1, 1}, {0, 0, 1, 1}, t);
    EXPECT_EQ(renderer->ReadPixel(55, 35), kBlue);
    EXPECT_EQ(renderer->ReadPixel(65, 35), kBlack);
}

TEST_F(RenderDrawTest, SavedFrameLoadsBackWithTheSamePixels) {
    renderer->DrawRect({0, 0, 50, 100}, {1, 0, 0, 1});
    renderer->DrawRect({50, 0, 50, 100}, {0, 0, 1, 0.5f});
    const auto path =
        std::filesystem::temp_directory_path() / ("render_roundtrip_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer->SavePng(path.string()));
    std::string error;
    auto loaded = Texture::FromFile(path.string(), &error);
    // Removed before the result is checked, because a failed ASSERT leaves the test and would
    // leave the file behind.
    std::filesystem::remove(path);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_EQ(loaded->Width(), 100);
    EXPECT_EQ(loaded->Height(), 100);
    EXPECT_EQ(loaded->PixelRgba(10, 10), renderer->ReadPixel(10, 10));
    // The half-transparent blue has been blended over black, so it is compared with what the
    // renderer reports instead of a fixed colour.
    EXPECT_EQ(loaded->PixelRgba(80, 80), renderer->ReadPixel(80, 80));
}

TEST(RenderTextureTest, BadImageBytesGiveAnError) {
    std::string error;
    EXPECT_EQ(Texture::FromEncoded("not an image", &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(RenderTextureTest, UpdatedTextureIsUploadedAgain) {
    auto renderer = HeadlessRenderer::Create(4, 4);
    std::vector<std::uint8_t> red(16 * 4, 0), green(16 * 4, 0);
    for (int i = 0; i < 16; ++i) {
        red[i * 4] = 255;
        red[i * 4 + 3] = 255;
        green[i * 4 + 1] = 255;
        green[i * 4 + 3] = 255;
    }
    auto texture = Texture::FromRgba(4, 4, red);
    // The first draw makes the renderer take in the red pixels; without it the test could not tell
    // a refreshed copy from a first upload.
    renderer->DrawTexture(*texture, {}, {0, 0, 4, 4}, RenderColor::White());
    EXPECT_EQ(renderer->ReadPixel(1, 1), kRed);
    // Update gets a bare pointer, so the buffer must match the texture's size: 4 x 4 pixels of 4
    // bytes, 64 in all.
    texture->Update(green.data());
    renderer->DrawTexture(*texture, {}, {0, 0, 4, 4}, RenderColor::White());
    EXPECT_EQ(renderer->ReadPixel(1, 1), kGreen);
}

} // namespace

#include <SDL_image.h>

#include <fstream>
#include <iterator>

namespace {

TEST(RenderTextureTest, JpegBytesDecode) {
    std::vector<std::uint8_t> rgba(16 * 16 * 4, 255);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i + 1] = 0;
        rgba[i + 2] = 0;
    }
    auto source = Texture::FromRgba(16, 16, rgba);
    const auto path =
        std::filesystem::temp_directory_path() / ("render_jpeg_" + std::to_string(::getpid()) + ".jpg");
    // JPEG is lossy, so even plain red may come back slightly changed, and the checks below use
    // limits instead of exact values.
    ASSERT_EQ(IMG_SaveJPG(source->Surface(), path.string().c_str(), 90), 0) << IMG_GetError();
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);
    std::string error;
    auto decoded = Texture::FromEncoded(bytes, &error);
    ASSERT_NE(decoded, nullptr) << error;
    EXPECT_EQ(decoded->Width(), 16);
    const std::uint32_t p = decoded->PixelRgba(8, 8);
    EXPECT_GT(p >> 24, 240u);
    EXPECT_LT((p >> 16) & 0xFF, 16u);
    // JPEG stores no alpha, so the decoded pixels must come out opaque.
    EXPECT_EQ(p & 0xFF, 255u);
}

} // namespace

namespace {

// A sliced image on a scaled canvas lands on fractional pixels; its nine
// pieces must still meet without gaps.
TEST(RenderSliceSeamTest, ScaledSlicesLeaveNoGaps) {
    auto renderer = HeadlessRenderer::Create(300, 100);
    std::vector<std::uint8_t> rgba(64 * 64 * 4, 255);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // With green and blue cleared the sprite is solid red, border and centre alike, so any
        // other colour inside it must come from the background.
        rgba[i + 1] = 0;
        rgba[i + 2] = 0;
    }
    auto sprite = Sprite::FromTexture(Texture::FromRgba(64, 64, rgba));
    sprite->border = {20, 20, 20, 20};
    renderer->Clear(RenderColor::White());
    SpriteDraw draw;
    draw.sprite = sprite.get();
    draw.type = ImageType::Sliced;
    draw.rect = {10.3f, 10.7f, 231.1f, 61.3f};
    // Scaling by 0.48 and then shifting puts the image at about x 8.2 to 119.2 and y 9.2 to 38.7,
    // with the inner edges on fractions of a pixel too.
    draw.transform = {0.48f, 0, 0, 0.48f, 3.3f, 4.1f};
    renderer->DrawSprite(draw);
    std::vector<std::uint8_t> frame;
    ASSERT_TRUE(renderer->ReadPixels(frame));
    int gaps = 0;
    // The scanned area stays a pixel or more inside those outer edges, whose partly covered pixels
    // would otherwise count as gaps.
    for (int y = 10; y < 37; ++y) {
        for (int x = 10; x < 117; ++x) {
            // The green channel is 0 in the sprite and 255 in the white background, so a value
            // above 100 means that the background shows through a seam.
            gaps += frame[(y * 300 + x) * 4 + 1] > 100 ? 1 : 0;
        }
    }
    EXPECT_EQ(gaps, 0);
}

} // namespace
