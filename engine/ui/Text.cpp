/*
 * Holds a text with its settings and draws it through a layout that is built on demand. The
 * setters store a value and call Invalidate, which drops the layout and notes the change; the next
 * draw or measurement builds it again through Layout.
 */
#include "engine/ui/Text.h"

#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Text::Invalidate() {
    layout_.reset();
    UISystem::NoteContentChanged();
}

void Text::SetText(std::string text) {
    // Setting the same string each frame costs no rebuild; the other setters invalidate even for
    // an equal value.
    if (text != text_) {
        text_ = std::move(text);
        Invalidate();
    }
}
void Text::SetFont(std::string font) {
    settings_.font = std::move(font);
    Invalidate();
}
void Text::SetFontSize(int size) {
    settings_.fontSize = size > 0 ? size : 1;
    Invalidate();
}
void Text::SetAlignment(TextAnchor alignment) {
    settings_.alignment = alignment;
    Invalidate();
}
void Text::SetLineSpacing(float spacing) {
    settings_.lineSpacing = spacing;
    Invalidate();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    settings_.horizontalOverflow = mode;
    Invalidate();
}
void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    settings_.verticalOverflow = mode;
    Invalidate();
}

TextSettings Text::CurrentSettings() const {
    TextSettings s = settings_;
    const RectTransform* rt = GetRectTransform();
    const Vector2 size = rt ? rt->Size() : Vector2{};
    // Only the size goes in, with the origin at 0, so moving the object keeps the layout. Without
    // a RectTransform the size is zero.
    s.rect = {0, 0, size.x, size.y};
    return s;
}

const TextLayout& Text::Layout() {
    const TextSettings s = CurrentSettings();
    // A resize does not pass through Invalidate, so the rectangle is compared on each call.
    if (!layout_ || !(s.rect == layoutRect_)) {
        layout_ = TextLayout::Build(text_, s);
        layoutRect_ = s.rect;
    }
    return *layout_;
}

float Text::PreferredWidth() {
    return Layout().PreferredWidth();
}
float Text::PreferredHeight() {
    return Layout().PreferredHeight();
}
int Text::CharactersThatFit() {
    return Layout().VisibleCharacterCount();
}

void Text::Draw(Renderer& renderer, float groupAlpha) {
    // This check and the alpha check come before Layout, so text that would not show never causes
    // a rebuild here.
    if (text_.empty()) {
        return;
    }
    const Color c = FinalColor(groupAlpha);
    if (c.a <= 0.0f) {
        return;
    }
    ScreenRect local;
    const ScreenTransform mapping = ScreenMapping(local);
    renderer.DrawText(Layout(), {c.r, c.g, c.b, c.a}, mapping);
}

} // namespace engine
