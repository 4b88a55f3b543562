/*
 * Sorts the list by three keys in turn; entries equal in all three keep their incoming order.
 */
#include "game/gameplay/talklist/TalkListOrder.h"

#include <algorithm>

namespace game {

void TalkListOrder::Sort(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.latestTime != b.latestTime) {
            // Empty text is the smallest, so characters without an exchange go last.
            return a.latestTime > b.latestTime;
        }
        if (a.state != b.state) {
            return static_cast<int>(a.state) < static_cast<int>(b.state);
        }
        return CharacterNumber(a.character) < CharacterNumber(b.character);
    });
}

} // namespace game
