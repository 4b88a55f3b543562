#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game {

// One backend dialog as the client wants it shown: which built-in dialog, the
// object name it is found by, its texts and what its buttons do. The dialog
// builder lays it out; an empty action leaves that button as the definition has it.
struct ZundDialogView {
    int dialogNo = 0;       // the built-in dialog's number
    std::string objectName; // found again by this name while open
    std::string title;      // empty: the definition's title
    std::string message;    // empty: the definition's first text
    // Values for the places {0}, {1}, ... of the definition's first text.
    std::vector<std::string> messageArgs;
    bool showYes = true;
    bool showClose = false;
    std::string yesLabel; // empty: the definition's label
    std::function<void()> onYes;
    std::function<void()> onClose;
    std::function<void()> onLeft;
    std::function<void()> onRight;
};

} // namespace game
