#pragma once

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <optional>
#include <string>

namespace engine {

// UTF-8 text laid into its rectangle through the render layer's text layout
// (Chinese line breaking, alignment, overflow). The layout is rebuilt only
// when the text, its settings or the rectangle's size change.
class Text : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    const std::string& Font() const { return settings_.font; }
    void SetFont(std::string font);
    int FontSize() const { return settings_.fontSize; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return settings_.alignment; }
    void SetAlignment(TextAnchor alignment);
    float LineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float spacing);
    HorizontalWrapMode HorizontalOverflow() const { return settings_.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return settings_.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);

    // Unwrapped width of the widest line, and the wrapped height of all lines.
    float PreferredWidth();
    float PreferredHeight();
    // How many characters of the text fit in the rectangle.
    int CharactersThatFit();
    const TextLayout& Layout();
    void Draw(Renderer& renderer, float groupAlpha) override;

private:
    TextSettings CurrentSettings() const;
    void Invalidate();

    std::string text_;
    TextSettings settings_;
    std::optional<TextLayout> layout_;
    ScreenRect layoutRect_;
};

} // namespace engine
