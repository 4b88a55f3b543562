#pragma once

#include <string>

namespace game {

class CustomDialogManager;

// The dialogs that close a grant: the new item count of a size row, the new
// heart maximum (the hearts are refilled to it), the ad removal, the
// beginner set and the time sale's box. Each dialog text is a format that
// takes its number.
class ShopCompletionDialog {
public:
    // Titled with the row's title, the item's picture and description.
    static CustomDialogManager* Consumables(const std::string& rowTitle, const std::string& fileName,
                                            const std::string& description, int before, int after);
    static CustomDialogManager* HeartLimitUp();
    static CustomDialogManager* AdDelete();
    static CustomDialogManager* BeginnerSet(int candyBefore, int candyAfter, int hintsBefore, int hintsAfter);
    // The box's items and the new heart maximum; the hearts are refilled to it.
    static CustomDialogManager* TimeSaleSet(int candyBefore, int candyAfter, int hintsBefore, int hintsAfter);
};

} // namespace game
