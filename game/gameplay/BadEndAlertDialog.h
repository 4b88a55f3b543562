#pragma once

namespace game {

class CustomDialogManager;

// The two-page warning before a chat's bad ends (dialog BadEndAlert): the
// left and right buttons turn the pages, the close button closes it.
class BadEndAlertDialog {
public:
    static constexpr float kPageOneTextY = 30.0f;
    static constexpr float kPageTwoTextY = -130.0f;

    // Opens it on page 1 and marks it seen; null when it cannot be opened.
    static CustomDialogManager* Show();
    // Shows page 1 or 2 of an open one.
    static void ShowPage(CustomDialogManager& dialog, int page);
};

} // namespace game
