#pragma once

#include <string>
#include <vector>

namespace game {

// What the debug panel's buttons do. Only debug builds show the panel
// (DebugGate); these stay callable so tests can reach them in any build.
class DebugTools {
public:
    // Every save file emptied (the wipe marker set), the backend client's
    // loaded state and the common item counts forgotten, notifications
    // cancelled, the captured time zone forgotten; with deletePreferences
    // also every device preference (user key and transfer password too).
    static void TestDataReset(bool deletePreferences);
    // The numbers of the dialogs the built-in definitions hold, ascending.
    static std::vector<int> DialogNumbers();
    // The user-data view's text: user id, save files and their sizes, point
    // kinds and items with their counts.
    static std::string UserDataText();
    // A local test gift of one of an item (point: false) or a point kind.
    static void AddTestGift(bool point, int kind);
    // Starts a four-hour time sale or ends the running one; the button's label.
    static std::string ToggleTimeSale();
    static std::string TimeSaleLabel();
    // Every once-only product can be bought again.
    static void PurchaseOnlyOnceReset();
    // The sale-ending notification in its test form (in two seconds).
    static bool TimeSaleNotification();
    // A test notification at the game clock + 15 s.
    static void MobileNotification();
    // A regular reminder at the game clock + 1 s.
    static void RegularNotification();
    // Flips whether the tutorial is finished (saved); the button's label.
    static std::string ToggleTutorialFlag();
    static std::string TutorialLabel();

    static constexpr int kMobileNotificationDelay = 15;
    static constexpr int kRegularNotificationDelay = 1;
};

} // namespace game
