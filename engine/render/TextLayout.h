#pragma once

#include "engine/render/Font.h"
#include "engine/render/ScreenRect.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Wrap breaks lines at the rect's width; Overflow lets them run past it.
enum class HorizontalWrapMode { Wrap, Overflow };
// Truncate hides lines that do not fit the rect's height entirely.
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    std::string font;  // content font name (see FontTable)
    int fontSize = 14; // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f; // multiple of the font's line height
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    ScreenRect rect; // local y-down rect the text is laid into
};

// One laid-out line: its text, which code points it shows, and where it
// sits (x, y of its top-left, relative to the rect's top-left).
struct TextLine {
    std::string text;
    int firstChar = 0;
    int charCount = 0;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
};

// UTF-8 text laid into a rect: lines broken by LineBreaker, aligned and
// truncated per the settings. Needs only the font file, no window.
class TextLayout {
public:
    static TextLayout Build(std::string_view text, const TextSettings& settings);

    // How many code points of text are shown in the rect (all when nothing
    // is truncated); the ellipsis helper cuts to this.
    static int CharactersThatFit(std::string_view text, const TextSettings& settings);

    const std::vector<TextLine>& Lines() const { return lines_; }
    const TextSettings& Settings() const { return settings_; }
    const ScreenRect& Rect() const { return settings_.rect; }
    const std::shared_ptr<Font>& GetFont() const { return font_; }

    // Width of the widest line without wrapping.
    float PreferredWidth() const { return preferredWidth_; }
    // Height of all lines as wrapped at the rect's width (none truncated).
    float PreferredHeight() const { return preferredHeight_; }
    int CharacterCount() const { return characterCount_; }
    int VisibleCharacterCount() const { return visibleCount_; }
    // Distance between two lines' tops.
    float LineStep() const { return lineStep_; }

private:
    TextSettings settings_;
    std::shared_ptr<Font> font_;
    std::vector<TextLine> lines_;
    float preferredWidth_ = 0.0f;
    float preferredHeight_ = 0.0f;
    float lineStep_ = 0.0f;
    int characterCount_ = 0;
    int visibleCount_ = 0;
};

} // namespace engine
