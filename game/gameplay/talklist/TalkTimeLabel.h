#pragma once

#include <string>

namespace game {

// The time label of a talk-list row from a saved "yyyy-MM-dd HH:mm:ss" text:
// "HH:mm" when it is the game clock's day (year, month and day), else
// "MM-dd". A text of another shape (a short or damaged save) gives no label.
struct TalkTimeLabel {
    static std::string ConfirmTime(const std::string& time, const std::string& now);
    // Digits and separators exactly as "yyyy-MM-dd HH:mm:ss".
    static bool IsTimeText(const std::string& text);
};

} // namespace game
