#pragma once

#include <string>

namespace game {

class CustomDialogManager;

// The dialogs that close a grant: the new item count of a size row, the new
// heart maximum (the hearts are refilled to it), the ad removal and the
// beginner set. Each dialog text is a format that takes its number.
class ShopCompletionDialog {
public:
    static CustomDialogManager* Consumables(const std::string& rowTitle, int before, int after);
    static CustomDialogManager* HeartLimitUp();
    static CustomDialogManager* AdDelete();
    static CustomDialogManager* BeginnerSet(int candyBefore, int candyAfter, int hintsBefore, int hintsAfter);
};

} // namespace game
