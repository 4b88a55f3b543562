/*
 * Lays out text in one pass: decode to code points, measure each one, break into lines, decide how
 * many lines fit, then place those lines by alignment. Lines are broken twice, first without a
 * width limit for the preferred width and then at the real width for everything else.
 * CharactersThatFit runs the same pass with truncation forced on, so its count agrees with what a
 * truncating layout shows.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/LineBreaker.h"
#include "engine/util/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Anchors are declared row by row, three to a row: MiddleRight is 5, giving column 2 and row 1.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

} // namespace

TextLayout TextLayout::Build(std::string_view text, const TextSettings& settings) {
    TextLayout layout;
    layout.settings_ = settings;
    layout.font_ = Font::Get(settings.font, settings.fontSize);
    const std::vector<char32_t> codePoints = Utf8::Decode(text);
    layout.characterCount_ = static_cast<int>(codePoints.size());
    // Without a font the layout keeps its character count but has no lines and zero visible
    // characters.
    if (!layout.font_) {
        return layout;
    }
    Font& font = *layout.font_;
    std::vector<float> advances(codePoints.size());
    for (size_t i = 0; i < codePoints.size(); ++i) {
        advances[i] = font.Advance(codePoints[i]);
    }

    for (const auto& line : LineBreaker::Break(codePoints, advances, 0.0f)) {
        layout.preferredWidth_ = std::max(layout.preferredWidth_, line.width);
    }
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    // A width of 0 asks for no wrapping, so a wrapped rect is held to at least 1 to keep an empty
    // rect from meaning unlimited.
    const auto ranges =
        LineBreaker::Break(codePoints, advances, wrap ? std::max(settings.rect.w, 1.0f) : 0.0f);

    layout.lineStep_ = font.LineHeight() * settings.lineSpacing;
    const float lineHeight = static_cast<float>(font.Height());
    // The last line adds only its own height: three lines with step 20 and height 18 need 58. The
    // empty case is separate because size() - 1 would wrap around.
    layout.preferredHeight_ = ranges.empty() ? 0.0f : layout.lineStep_ * (ranges.size() - 1) + lineHeight;

    size_t shown = ranges.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        shown = 0;
        // Half a unit of tolerance is allowed, so those 58 units still fit a rect 57.6 high.
        while (shown < ranges.size() && layout.lineStep_ * shown + lineHeight <= settings.rect.h + 0.5f) {
            ++shown;
        }
    }
    const float blockHeight = shown == 0 ? 0.0f : layout.lineStep_ * (shown - 1) + lineHeight;
    const int row = Row(settings.alignment);
    // When overflowing lines are taller than the rect, top goes negative: middle text spills out
    // on both sides and lower text spills upwards.
    const float top = row == 0   ? 0.0f
                      : row == 1 ? (settings.rect.h - blockHeight) / 2
                                 : settings.rect.h - blockHeight;
    const int column = Column(settings.alignment);

    layout.visibleCount_ = shown == ranges.size() ? layout.characterCount_ : 0;
    for (size_t i = 0; i < shown; ++i) {
        const auto& range = ranges[i];
        TextLine line;
        line.text = Utf8::Encode(codePoints, range.first, range.count);
        line.firstChar = range.first;
        line.charCount = range.count;
        line.width = range.width;
        const float slack = settings.rect.w - range.width;
        line.x = std::round(column == 0 ? 0.0f : column == 1 ? slack / 2 : slack);
        line.y = std::round(top + layout.lineStep_ * i);
        // When lines are cut, the count ends at the last line shown, and stays 0 if none fits.
        if (shown < ranges.size()) {
            layout.visibleCount_ = range.first + range.count;
        }
        layout.lines_.push_back(std::move(line));
    }
    return layout;
}

int TextLayout::CharactersThatFit(std::string_view text, const TextSettings& settings) {
    TextSettings truncated = settings;
    truncated.verticalOverflow = VerticalWrapMode::Truncate;
    return Build(text, truncated).VisibleCharacterCount();
}

} // namespace engine
