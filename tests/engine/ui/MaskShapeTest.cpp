/*
 * Draws masked images into an offscreen 540 x 960 renderer and reads single pixels back to see
 * what a mask keeps. The masks are discs cut from a sprite's alpha, plain rectangles, or sprites
 * with a half-transparent part. Some tests also raycast at the same points, since taps must follow
 * the shape that is drawn. The helpers take y upwards as the layout does and flip it for the
 * renderer and the event system. A test has to call Draw before it reads pixels.
 */
#include "UiTestSupport.h"

#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Mask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

using namespace engine;
using namespace uitest;

namespace {

// A white disc filling a size x size sprite; alpha falls off over the last
// pixel of the radius, so a cut-off of 1 keeps a slightly smaller disc.
std::shared_ptr<Sprite> CircleSprite(int size) {
    // Starts as opaque white, so the loop only has to write the alpha byte.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 255);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances are taken from pixel centres, which keeps the disc symmetric. For size 100
            // the radius is 50: pixel (50, 0) is about 49.5 away and gets alpha 126, while the
            // corner pixel (0, 0) is about 70 away and is clamped to 0.
            const float dx = x + 0.5f - r;
            const float dy = y + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(r - d, 0.0f, 1.0f);
            rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255.0f);
        }
    }
    auto texture = Texture::FromRgba(size, size, rgba);
    texture->SetSmooth(false);
    return Sprite::FromTexture(texture, "circle");
}

// Gives each test its own renderer and canvas, so no pixels carry over from one test to the next.
class MaskShapeTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        renderer = HeadlessRenderer::Create(540, 960);
        // A fatal failure here keeps the test body from running, so the tests can use the renderer
        // without checking it.
        ASSERT_TRUE(renderer);
        canvas = MakeCanvas("Canvas");
    }
    // A hidden circle mask at (x, y) of its parent, size 100, that takes no taps itself.
    Mask* CircleMask(GameObject* parent, float x, float y, float cutoff = 0.001f) {
        // The mask covers 100 x 100 units from (x, y), so a disc placed at (100, 100) has its
        // centre at (150, 150) and a radius of 50.
        Image* image = MakeImage("Mask", parent, x, y, 100, 100);
        image->SetSprite(CircleSprite(100));
        image->SetRaycastTarget(false); // taps here are the children's
        auto* mask = image->GetGameObject()->AddComponent<Mask>();
        mask->SetShowMaskGraphic(false);
        mask->SetAlphaCutoff(cutoff);
        return mask;
    }
    // Rows are counted from the top, so y = 103 upwards is row 856. The shift drops the alpha byte
    // and leaves 0xRRGGBB.
    std::uint32_t At(int x, int yUp) { return renderer->ReadPixel(x, 960 - 1 - yUp) >> 8; }
    // This is a point and not a row index, so the flip has no extra 1.
    ScreenPoint Screen(float x, float yUp) { return {x, 960.0f - yUp}; }

    std::unique_ptr<HeadlessRenderer> renderer;
    Canvas* canvas = nullptr;
};

} // namespace

TEST_F(MaskShapeTest, CircleSpriteKeepsTheInsideAndDropsTheCorners) {
    Mask* mask = CircleMask(canvas->GetGameObject(), 100, 100);
    MakeImage("Fill", mask->GetGameObject(), 0, 0, 100, 100, Color(1, 0, 0, 1));
    // The white background is what a cut pixel shows, so 0xffffff in the table means that nothing
    // was drawn there.
    UISystem::Draw(*renderer, Color(1, 1, 1, 1));

    struct Case {
        int x, y;
        std::uint32_t rgb;
    };
    // The disc's centre is (150, 150). The points near an edge are about 47 away, inside the
    // radius of 50, while the corner points are about 67 away although they lie within the
    // rectangle.
    const Case cases[] = {
        {150, 150, 0xff0000u}, // centre
        {150, 103, 0xff0000u}, // near the bottom edge, inside the disc
        {103, 150, 0xff0000u}, // near the left edge
        {102, 102, 0xffffffu}, // corners are cut
        {197, 102, 0xffffffu}, {102, 197, 0xffffffu},
        {197, 197, 0xffffffu}, {250, 150, 0xffffffu}, // outside the rectangle
    };
    for (const Case& c : cases) {
        EXPECT_EQ(At(c.x, c.y), c.rgb) << c.x << "," << c.y;
    }
}

TEST_F(MaskShapeTest, ShownMaskGraphicDrawsUnderItsChildrenUncut) {
    Mask* mask = CircleMask(canvas->GetGameObject(), 100, 100);
    mask->SetShowMaskGraphic(true);
    mask->GetGameObject()->GetComponent<Image>()->SetColor(Color(0, 0, 1, 1));
    MakeImage("Fill", mask->GetGameObject(), 0, 0, 50, 100, Color(1, 0, 0, 1)); // left half
    UISystem::Draw(*renderer, Color(1, 1, 1, 1));
    EXPECT_EQ(At(125, 150), 0xff0000u);
    EXPECT_EQ(At(175, 150), 0x0000ffu) << "the disc itself shows";
    // This corner lies within the left half that Fill covers, so white here means that the child
    // was cut as well as that the disc is transparent there.
    EXPECT_EQ(At(102, 102), 0xffffffu);
}

TEST_F(MaskShapeTest, HalfTransparentChildrenBlendAsWithoutAMask) {
    // The same black and half-transparent white pair is drawn once under a mask and once directly
    // on the canvas. The background is green, so a masked pixel that let it through would differ
    // in that channel.
    Mask* mask = CircleMask(canvas->GetGameObject(), 100, 100);
    MakeImage("Back", mask->GetGameObject(), 0, 0, 100, 100, Color(0, 0, 0, 1));
    MakeImage("Fill", mask->GetGameObject(), 0, 0, 100, 100, Color(1, 1, 1, 0.5f));
    MakeImage("Plain", canvas->GetGameObject(), 300, 100, 100, 100, Color(0, 0, 0, 1));
    MakeImage("PlainFill", canvas->GetGameObject(), 300, 100, 100, 100, Color(1, 1, 1, 0.5f));
    UISystem::Draw(*renderer, Color(0, 1, 0, 1));
    const std::uint32_t masked = At(150, 150);
    const std::uint32_t plain = At(350, 150);
    // Compares red, green and blue separately; the tolerance of 2 allows for rounding in the
    // blend.
    for (int shift : {16, 8, 0}) {
        EXPECT_NEAR(static_cast<int>((masked >> shift) & 0xff), static_cast<int>((plain >> shift) & 0xff), 2);
    }
}

TEST_F(MaskShapeTest, NestedMasksKeepOnlyTheOverlap) {
    Mask* outer = CircleMask(canvas->GetGameObject(), 100, 100);
    // The inner disc's centre is at (200, 150). Point (175, 150) is 25 from both centres, (110,
    // 150) is 90 from the inner one, and (230, 150) is 80 from the outer one. Fill covers all
    // three points, so only the masks can remove it.
    Mask* inner = CircleMask(outer->GetGameObject(), 50, 0); // a disc shifted right by half
    MakeImage("Fill", inner->GetGameObject(), -200, -200, 500, 500, Color(1, 0, 0, 1));
    UISystem::Draw(*renderer, Color(1, 1, 1, 1));
    EXPECT_EQ(At(175, 150), 0xff0000u) << "inside both discs";
    EXPECT_EQ(At(110, 150), 0xffffffu) << "in the outer disc only";
    EXPECT_EQ(At(230, 150), 0xffffffu) << "in the inner disc only";
}

TEST_F(MaskShapeTest, MaskWithoutSpriteClipsToItsRectangle) {
    Image* plain = MakeImage("Mask", canvas->GetGameObject(), 100, 100, 100, 100);
    plain->GetGameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    // Fill runs from x = 50 to 350, well past the mask on both sides, so (80, 150) is inside the
    // image but outside the mask.
    Image* fill = MakeImage("Fill", plain->GetGameObject(), -50, 0, 300, 100, Color(1, 0, 0, 1));
    UISystem::Draw(*renderer, Color(1, 1, 1, 1));
    EXPECT_EQ(At(102, 102), 0xff0000u) << "corners stay";
    EXPECT_EQ(At(197, 197), 0xff0000u);
    EXPECT_EQ(At(80, 150), 0xffffffu) << "outside the rectangle";
    // With no sprite there is no shape to test, so the clip must not add a shape mask to the last
    // draw item.
    EXPECT_TRUE(UISystem::BuildDrawList().back().shapeMasks.empty());
    EXPECT_EQ(UISystem::Raycast(Screen(102, 102)), fill);
    EXPECT_EQ(UISystem::Raycast(Screen(80, 150)), nullptr);
}

TEST_F(MaskShapeTest, RaycastsFollowTheShape) {
    Mask* mask = CircleMask(canvas->GetGameObject(), 100, 100);
    Image* fill = MakeImage("Fill", mask->GetGameObject(), 0, 0, 100, 100, Color(1, 0, 0, 1));
    EXPECT_EQ(UISystem::Raycast(Screen(150, 150)), fill);
    EXPECT_EQ(UISystem::Raycast(Screen(150, 103)), fill);
    // The mask's own image ignores taps, so a null result here means that the child was rejected
    // by the shape.
    EXPECT_EQ(UISystem::Raycast(Screen(102, 102)), nullptr) << "a cut corner takes no taps";
}

TEST_F(MaskShapeTest, CutoffOfOneKeepsOnlyOpaquePixels) {
    // A sprite whose left half is half transparent.
    std::vector<std::uint8_t> rgba(100 * 100 * 4, 255);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 50; ++x) {
            rgba[(y * 100 + x) * 4 + 3] = 128;
        }
    }
    auto texture = Texture::FromRgba(100, 100, rgba);
    texture->SetSmooth(false);
    // The helper's disc is replaced by the half-and-half sprite on the next line; only its
    // placement and cut-off are used.
    Mask* mask = CircleMask(canvas->GetGameObject(), 100, 100, 1.0f);
    mask->GetGameObject()->GetComponent<Image>()->SetSprite(Sprite::FromTexture(texture));
    Image* fill = MakeImage("Fill", mask->GetGameObject(), 0, 0, 100, 100, Color(1, 0, 0, 1));
    UISystem::Draw(*renderer, Color(1, 1, 1, 1));
    // Alpha 128 is about 0.502, below the cut-off of 1, while 255 is exactly 1 and has to pass.
    // The cut-off is therefore inclusive.
    EXPECT_EQ(At(125, 150), 0xffffffu);
    EXPECT_EQ(At(175, 150), 0xff0000u);
    EXPECT_EQ(UISystem::Raycast(Screen(125, 150)), nullptr);
    EXPECT_EQ(UISystem::Raycast(Screen(175, 150)), fill);
    // The same mask is changed and drawn again, so the new cut-off must reach the next draw.
    mask->SetAlphaCutoff(0.5f);
    UISystem::Draw(*renderer, Color(1, 1, 1, 1));
    EXPECT_EQ(At(125, 150), 0xff0000u) << "128 passes half";
}
