#pragma once

#include <functional>
#include <string>

namespace game {

class DialogManager;

// Closes the dialog a button belongs to: hides it, then runs after
// (opensDialog: after opens another dialog, so the dark overlay stays).
using DialogCloser = std::function<void(std::function<void()> after, bool opensDialog)>;
// What one button does; it gets the dialog's closer.
using DialogButtonAction = std::function<void(const DialogCloser& close)>;

// A dialog by its definition number, with the buttons bound by name: the one
// way new code wires a dialog's buttons.
struct DialogRequest {
    int dialogNo = 0;
    std::string title;      // empty: the definition's title
    std::string scrollText; // a scrolling text view in the body with this text
    std::string scrollFont;
    DialogButtonAction center, left, right;
    // Runs on the built dialog before it shows (the builder only).
    std::function<void(DialogManager& dialog)> customize;
};

} // namespace game
