/*
 * Reads and writes a scrolling body's text through handles that BindFields fills from the
 * template; while the text handle is null, reads give an empty string and writes do nothing.
 */
#include "game/framework/DialogSmallInnerScrollView.h"

#include "engine/ui/Text.h"

namespace game {

void DialogSmallInnerScrollView::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_content", _content);
    binder.Bind("_text", _text);
}

std::string DialogSmallInnerScrollView::Text() const {
    return _text ? _text->GetText() : std::string();
}

void DialogSmallInnerScrollView::SetText(const std::string& text) {
    if (_text) {
        _text->SetText(text);
    }
}

} // namespace game
