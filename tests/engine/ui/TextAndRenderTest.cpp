/*
 * Checks text wrapping through the layout's own figures, and a whole drawn frame through single
 * pixels of an offscreen renderer. The drawing test puts several features into one scene, each in
 * its own area except for the two overlapping canvases, so one Draw call covers them all.
 */
#include "UiTestSupport.h"

#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

class TextAndRenderTest : public UiTest {};

// Drops the alpha byte, leaving 0xRRGGBB.
std::uint32_t Rgb(std::uint32_t rgba) {
    return rgba >> 8;
}

} // namespace

TEST_F(TextAndRenderTest, TextWrapsChineseAndReportsWhatFits) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rt = RectTransform::CreateObject("Label", canvas->GetGameObject());
    rt->SetSizeDelta({200, 60});
    auto* text = rt->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    // 25 characters counting punctuation. At size 20 they need roughly 500 units, so a width of
    // 200 must wrap them.
    text->SetText("今天天氣很好，我們一起去公園散步吧。然後去喝咖啡。");
    const TextLayout& layout = text->Layout();
    ASSERT_GT(layout.Lines().size(), 1u) << "wraps at 200 units";
    for (const TextLine& line : layout.Lines()) {
        EXPECT_LE(line.width, 200.0f);
        // rfind with position 0 returns 0 only when the line begins with the comma, which makes it
        // a starts-with test.
        EXPECT_NE(line.text.rfind("，", 0), 0u) << "no line starts with a comma";
    }
    EXPECT_GT(text->PreferredHeight(), 60.0f);
    EXPECT_LT(text->CharactersThatFit(), 25);
    EXPECT_GT(text->CharactersThatFit(), 0);
    // At 2000 units the whole text fits on one line. The layout reference taken above is not read
    // again after this change.
    rt->SetSizeDelta({2000, 60});
    EXPECT_EQ(text->CharactersThatFit(), 25) << "a wider rect relays out";
}

TEST_F(TextAndRenderTest, HeadlessDrawHonoursOrderGroupsMasksAndFill) {
    auto renderer = HeadlessRenderer::Create(540, 960);
    ASSERT_TRUE(renderer);
    Canvas* back = MakeCanvas("Back", "UI", 0);
    Canvas* front = MakeCanvas("Front", "Dialog", 0);
    MakeImage("Red", back->GetGameObject(), 0, 0, 100, 100, Color(1, 0, 0, 1));
    // Red and blue share the square from (50, 50) to (100, 100), which is where (75, 75) samples.
    // Both canvases have order 0, so the layer decides.
    MakeImage("Blue", front->GetGameObject(), 50, 50, 100, 100, Color(0, 0, 1, 1)); // over the red
    // A half-transparent white over black.
    GameObject* faded =
        MakeImage("Black", back->GetGameObject(), 200, 0, 100, 100, Color(0, 0, 0, 1))->GetGameObject();
    GameObject* white = MakeImage("White", faded, 0, 0, 100, 100, Color(1, 1, 1, 1))->GetGameObject();
    // The image's own colour stays opaque, so the grey of about 128 can come only from the group's
    // alpha.
    white->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // A filled bar at 40 %.
    Image* bar = MakeImage("Bar", back->GetGameObject(), 0, 300, 100, 20, Color(0, 1, 0, 1));
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    // The bar is 100 wide, so the fill ends at x = 40, between the samples at 30 and 60.
    bar->SetFillAmount(0.4f);
    // A child sticking out of its mask.
    GameObject* mask =
        MakeImage("Mask", back->GetGameObject(), 300, 300, 50, 50, Color(0, 0, 0, 1))->GetGameObject();
    mask->AddComponent<RectMask2D>();
    // Reaches from x = 300 to 500 while the mask ends at 350, so x = 400 lies inside the image but
    // outside the mask.
    MakeImage("Wide", mask, 0, 0, 200, 50, Color(1, 1, 0, 1));

    UISystem::Draw(*renderer, Color(1, 1, 1, 1));
    auto at = [&](int x, int y) { return Rgb(renderer->ReadPixel(x, 960 - 1 - y)); };
    EXPECT_EQ(at(25, 25), 0xff0000u);
    EXPECT_EQ(at(75, 75), 0x0000ffu) << "the Dialog layer draws above UI";
    const std::uint32_t grey = at(250, 50);
    EXPECT_NEAR(static_cast<int>(grey >> 16), 128, 3);
    EXPECT_EQ(at(30, 310), 0x00ff00u);
    EXPECT_EQ(at(60, 310), 0xffffffu) << "past 40 % of the bar";
    EXPECT_EQ(at(320, 320), 0xffff00u);
    EXPECT_EQ(at(400, 320), 0xffffffu) << "clipped by the mask";
}
