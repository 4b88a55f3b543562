#pragma once

#include "game/gameplay/Character.h"
#include "game/gameplay/TalkState.h"

#include <string>
#include <vector>

namespace game {

// The order of the talk list when it is made: newest latest exchange first
// (the "yyyy-MM-dd HH:mm:ss" texts compared as text); on equal times the
// lower chat state first, then the lower character number.
struct TalkListOrder {
    struct Entry {
        Character character = Character::Chara1Quellin;
        std::string latestTime;
        TalkState state = TalkState::None;
    };
    static void Sort(std::vector<Entry>& entries);
};

} // namespace game
