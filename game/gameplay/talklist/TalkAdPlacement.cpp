/*
 * Draws how many active rows stand above the ad row, then turns that number into a child index.
 */
#include "game/gameplay/talklist/TalkAdPlacement.h"

#include "game/framework/GameRandom.h"

namespace game {

int TalkAdPlacement::DrawRowsAbove(int unlockedCount) {
    int k = GameRandom::Range(1, unlockedCount > 0 ? unlockedCount : 1);
    if (unlockedCount > kMaxRowsAbove) {
        k = GameRandom::Range(1, kMaxRowsAbove);
    }
    return k;
}

// With children active, inactive, active, active and rowsAbove 2, the count reaches 2 after index
// 1 and 2 are passed, so 3 is returned.
int TalkAdPlacement::Position(const std::vector<bool>& childActive, int rowsAbove) {
    int activeBefore = 0;
    for (std::size_t p = 0; p < childActive.size(); ++p) {
        if (activeBefore == rowsAbove) {
            return static_cast<int>(p);
        }
        if (childActive[p]) {
            ++activeBefore;
        }
    }
    return -1;
}

} // namespace game
