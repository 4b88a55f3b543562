#pragma once

#include <vector>

namespace game {

// Where the house-ad row goes among the list's children: after k active
// rows, k drawn from 1 to the unlocked count (1 with none), at most 7.
struct TalkAdPlacement {
    static constexpr int kMaxRowsAbove = 7;
    // The k of one placement.
    static int DrawRowsAbove(int unlockedCount);
    // The first child position at which exactly k active children (the ad
    // row among them) come before it, walking the children in order; -1
    // when there is none (the row stays).
    static int Position(const std::vector<bool>& childActive, int rowsAbove);
};

} // namespace game
