#pragma once

#include <string>

namespace game {

class DialogManager;
class DialogSmallInnerScrollView;

// Puts a legal text (terms of service, privacy policy) into a dialog: a
// scrolling text view in the dialog's body, the text laid out by LongText.
class LegalTextView {
public:
    static constexpr const char* kTemplate = "DialogSmallInnerScrollView";

    // The view made in the dialog, filled; null (logged) when it cannot be made.
    static DialogSmallInnerScrollView* Add(DialogManager& dialog, const std::string& text);
    // Fills a view: the first piece in its text, each later one in a copy of that text.
    static void Fill(DialogSmallInnerScrollView& view, const std::string& text);
};

} // namespace game
