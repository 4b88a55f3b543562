/*
 * Checks a saved time against a fixed pattern and cuts the label out of it by position. The check
 * has to come first, as the cuts rely on its exact length.
 */
#include "game/gameplay/talklist/TalkTimeLabel.h"

#include <cctype>
#include <string_view>

namespace game {

namespace {

constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";

} // namespace

bool TalkTimeLabel::IsTimeText(const std::string& text) {
    if (text.size() != kShape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        // A 'd' in the pattern takes any digit; any other character has to match itself.
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) {
            return false;
        }
    }
    return true;
}

std::string TalkTimeLabel::ConfirmTime(const std::string& time, const std::string& now) {
    if (!IsTimeText(time)) {
        return "";
    }
    // A clock text we cannot read counts as another day.
    const bool today = IsTimeText(now) && now.compare(0, 10, time, 0, 10) == 0;
    // Offset 11 starts the hour and offset 5 the month, each cut being five characters long.
    return today ? time.substr(11, 5) : time.substr(5, 5);
}

} // namespace game
