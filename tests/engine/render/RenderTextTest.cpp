/*
 * Follows text from UTF-8 decoding and line breaking, through layout, to pixels read back from a
 * headless renderer. The breaking cases use made-up advances, so their expected lines are exact,
 * while the layout tests first ask the loaded font for its measures and derive box sizes from
 * them. Log capture and the line cache are global, so the tests that look at them set or clear
 * them around the part they measure.
 */
#include "engine/render/FontTable.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/LineBreaker.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextLineCache.h"
#include "engine/util/Log.h"
#include "engine/util/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Every character 10 wide: lines of a 50-wide box hold five of them.
std::vector<std::string> BreakFixed(const std::string& text, float width) {
    // Break works on decoded characters and returns a start and a count in characters, not bytes,
    // which Encode turns back into UTF-8. Characters that no range covers, such as a newline or a
    // space dropped at a wrap, are therefore missing from the result.
    const auto cps = Utf8::Decode(text);
    const std::vector<float> advances(cps.size(), 10.0f);
    std::vector<std::string> lines;
    for (const auto& r : LineBreaker::Break(cps, advances, width)) {
        lines.push_back(Utf8::Encode(cps, r.first, r.count));
    }
    return lines;
}

struct BreakCase {
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold no
    // spaces or punctuation.
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
};

class RenderLineBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(RenderLineBreakTest, BreaksAsChineseTextShould) {
    EXPECT_EQ(BreakFixed(GetParam().text, GetParam().width), GetParam().lines);
}

// At width 50 five characters fit. In noClosingAtLineStart the sixth is a comma, which may not
// open a line, so 很 moves down with it and the split is four and three. In closingRunStaysBack two
// closing marks follow 五, and all three move together. In noOpeningAtLineEnd the bracket would be
// the fifth character and is pushed down instead. Words of Latin letters move whole unless one
// alone is wider than the box. Width 0 turns wrapping off, and empty text still gives one empty
// line.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderLineBreakTest,
    ::testing::Values(BreakCase{"cjkAnywhere", "今天天氣很好我們", 50, {"今天天氣很", "好我們"}},
                      BreakCase{"noClosingAtLineStart", "今天天氣很，好", 50, {"今天天氣", "很，好"}},
                      BreakCase{"closingRunStaysBack", "一二三四五」。六", 50, {"一二三四", "五」。六"}},
                      BreakCase{"noOpeningAtLineEnd", "一二三四「五」", 50, {"一二三四", "「五」"}},
                      BreakCase{"latinWordKeptWhole", "你好 hello", 50, {"你好", "hello"}},
                      BreakCase{"latinAfterCjk", "好hello", 50, {"好", "hello"}},
                      BreakCase{"longWordIsCut", "abcdefgh", 50, {"abcde", "fgh"}},
                      BreakCase{"spacesDropAtWrap", "ab cd ef", 50, {"ab cd", "ef"}},
                      BreakCase{"newlineAlwaysBreaks", "一\n二", 50, {"一", "二"}},
                      BreakCase{"trailingNewlineGivesEmptyLine", "一\n", 50, {"一", ""}},
                      BreakCase{"noWrapWhenWidthZero", "一二三四五六七", 0, {"一二三四五六七"}},
                      BreakCase{"questionMarkNotAlone", "你在做什麼？", 50, {"你在做什", "麼？"}},
                      BreakCase{"empty", "", 50, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

// The five characters are the letter a, one replacement for 0xFF, two for the sequence cut short
// after two bytes, and 好. Decoding must pick up again at the next valid character instead of
// swallowing it.
TEST(RenderUtf8Test, MalformedBytesBecomeReplacementCharacters) {
    const auto cps = Utf8::Decode(std::string("a\xff\xe4\xbd") + "好");
    ASSERT_EQ(cps.size(), 5u);
    EXPECT_EQ(cps[1], 0xFFFDu);
    EXPECT_EQ(cps[4], U'好');
}

class RenderTextLayoutTest : public ::testing::Test {
protected:
    // The box starts at the origin, so line positions can be compared with its width and height
    // directly. Settings not assigned here keep their defaults.
    TextSettings Settings(float w, float h) {
        TextSettings s;
        s.font = "TestFont";
        s.fontSize = 20;
        s.rect = {0, 0, w, h};
        return s;
    }
};

TEST_F(RenderTextLayoutTest, UnknownFontFallsBackWithOneWarning) {
    Log::SetCapture(true);
    Log::ClearCapture();
    auto a = TextLayout::Build("你好", Settings(200, 100));
    auto b = TextLayout::Build("你好", Settings(200, 100));
    // Copied before capture is switched off, so the checks below do not depend on what the log
    // keeps afterwards.
    const std::string log = Log::Captured();
    Log::SetCapture(false);
    ASSERT_NE(a.GetFont(), nullptr);
    EXPECT_EQ(a.GetFont()->File(), FontTable::kFallbackFile);
    // A second search starting just past the first hit must fail, which proves that two layouts
    // with the same unknown font gave one warning between them.
    const auto first = log.find("TestFont");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("TestFont", first + 1), std::string::npos);
}

TEST_F(RenderTextLayoutTest, CjkGlyphsAreSquareAndMeasured) {
    auto layout = TextLayout::Build("天天天天天", Settings(1000, 100));
    ASSERT_NE(layout.GetFont(), nullptr);
    EXPECT_GT(layout.GetFont()->Advance(U'天'), 15.0f);
    // The box is far wider than five glyphs, so nothing wraps and the width is the plain sum of
    // the advances.
    EXPECT_FLOAT_EQ(layout.PreferredWidth(), 5 * layout.GetFont()->Advance(U'天'));
    EXPECT_EQ(layout.Lines().size(), 1u);
}

TEST_F(RenderTextLayoutTest, WrapsAtRectWidthAndReportsPreferredHeight) {
    const std::string text = "我們今天一起去看電影吧，好嗎？";
    auto one = TextLayout::Build("我", Settings(100, 1000));
    const float glyph = one.GetFont()->Advance(U'我');
    // Half a glyph of slack lets five glyphs fit whatever the rounding, but never six. The 15
    // characters then fall into three lines of five.
    auto layout = TextLayout::Build(text, Settings(glyph * 5.5f, 1000));
    ASSERT_EQ(layout.Lines().size(), 3u);
    EXPECT_EQ(layout.Lines()[0].text, "我們今天一");
    EXPECT_EQ(layout.Lines()[2].text, "吧，好嗎？");
    // The preferred width is that of the text unwrapped, 15 glyphs, even though the box holds
    // five. The height does count the wrapped lines: two steps from line to line plus the full
    // height of the last one.
    EXPECT_FLOAT_EQ(layout.PreferredWidth(), glyph * 15);
    EXPECT_FLOAT_EQ(layout.PreferredHeight(), layout.LineStep() * 2 + layout.GetFont()->Height());
    EXPECT_EQ(layout.VisibleCharacterCount(), 15);
}

TEST_F(RenderTextLayoutTest, TruncateCountsCharactersThatFit) {
    const std::string text = "一二三四五六七八九十";
    auto probe = TextLayout::Build("一", Settings(100, 100));
    const float glyph = probe.GetFont()->Advance(U'一');
    const float oneLine = static_cast<float>(probe.GetFont()->Height());
    // Four glyphs wide and one and a half lines high: the second line would stick out, so only the
    // first four of ten characters fit.
    auto settings = Settings(glyph * 4, oneLine * 1.5f);
    EXPECT_EQ(TextLayout::CharactersThatFit(text, settings), 4);
    auto layout = TextLayout::Build(text, settings);
    EXPECT_EQ(layout.Lines().size(), 1u);
    // Vertical overflow lets Build keep all three lines (4, 4 and 2 characters), but
    // CharactersThatFit still measures against the height and stays at 4. Once horizontal overflow
    // stops the wrapping, all ten share one line that fits.
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Build(text, settings).Lines().size(), 3u);
    EXPECT_EQ(TextLayout::CharactersThatFit(text, settings), 4);
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::CharactersThatFit(text, settings), 10);
}

TEST_F(RenderTextLayoutTest, AlignmentPlacesLines) {
    auto s = Settings(300, 200);
    s.alignment = TextAnchor::MiddleCenter;
    auto centred = TextLayout::Build("好", s);
    // Refers into centred, which has to stay alive while it is used. Its width also serves the
    // lower right check, because both layouts hold the same text in the same font.
    const auto& line = centred.Lines().at(0);
    EXPECT_NEAR(line.x, (300 - line.width) / 2, 1.0f);
    EXPECT_NEAR(line.y, (200 - centred.GetFont()->Height()) / 2.0f, 1.0f);
    s.alignment = TextAnchor::LowerRight;
    auto lower = TextLayout::Build("好", s);
    EXPECT_NEAR(lower.Lines()[0].x, 300 - line.width, 1.0f);
    EXPECT_NEAR(lower.Lines()[0].y, 200 - centred.GetFont()->Height(), 1.0f);
}

TEST_F(RenderTextLayoutTest, LineSpacingSpreadsLines) {
    auto s = Settings(1000, 1000);
    s.lineSpacing = 2.0f;
    auto layout = TextLayout::Build("一\n二", s);
    ASSERT_EQ(layout.Lines().size(), 2u);
    // The newline forces two lines whatever the box size, so the distance between them shows the
    // spacing factor alone.
    EXPECT_NEAR(layout.Lines()[1].y - layout.Lines()[0].y, layout.GetFont()->LineHeight() * 2.0f, 1.0f);
}

TEST_F(RenderTextLayoutTest, DrawnTextTintsPixelsInsideItsRect) {
    auto renderer = HeadlessRenderer::Create(200, 60);
    renderer->Clear(RenderColor::Black());
    auto s = Settings(200, 60);
    s.fontSize = 40;
    auto layout = TextLayout::Build("國國國", s);
    renderer->DrawText(layout, {1, 0, 0, 1}, ScreenTransform::Translation(0, 0));
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(renderer->ReadPixels(rgba));
    int red = 0, other = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // Red on black leaves green and blue at zero even on softened glyph edges, so one pixel
        // with either means the tint went wrong. Only red above 128 counts as solidly drawn.
        if (rgba[i] > 128)
            ++red;
        if (rgba[i + 1] > 0 || rgba[i + 2] > 0)
            ++other;
    }
    EXPECT_GT(red, 100);
    EXPECT_EQ(other, 0);
    EXPECT_GE(TextLineCache::Global().Size(), 1u);
}

} // namespace

namespace {

// Text on a half-size canvas is drawn with a half-size font, not shrunk.
TEST(RenderTextScaleTest, ScaledTextIsRenderedAtItsScreenSize) {
    auto renderer = HeadlessRenderer::Create(200, 100);
    TextSettings s;
    s.fontSize = 40;
    s.rect = {0, 0, 400, 200};
    auto layout = TextLayout::Build("國", s);
    // Cleared so that an entry left by an earlier test cannot pass for one made by this draw.
    TextLineCache::Global().Clear();
    renderer->Clear(RenderColor::Black());
    // Half scale both ways and no shift, so the 40-pixel font appears on screen at 20.
    renderer->DrawText(layout, RenderColor::White(), {0.5f, 0, 0, 0.5f, 0, 0});
    auto small = Font::Open(layout.GetFont()->File(), 20);
    ASSERT_NE(small, nullptr);
    // The line was rendered with the 20-pixel font.
    const size_t before = TextLineCache::Global().Size();
    // Asking for a line the cache already holds leaves its size alone, while a miss would add an
    // entry and fail the check below.
    TextLineCache::Global().Get(*small, "國");
    EXPECT_EQ(TextLineCache::Global().Size(), before);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(renderer->ReadPixels(rgba));
    int lit = 0, right = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (rgba[(y * 200 + x) * 4] > 100) {
                ++lit;
                right = std::max(right, x);
            }
        }
    }
    EXPECT_GT(lit, 20);
    // A 20-pixel glyph starting at the left edge ends near x = 20, with two pixels to spare. Drawn
    // at its unscaled size it would reach about 40.
    EXPECT_LE(right, 22);
}

} // namespace
