#pragma once

#include "game/framework/EnumNames.h"

namespace game {

// A chat step's ending rule: whether the answer to it ends the chat (see
// LimeEnding). Every member but Normal marks a warning step.
GAME_ENUM(LimeType, Normal = 0, BadLessBadEnd1 = 1, GoodLessBadEnd1 = 2, BadLessBadEnd2 = 3,
          GoodLessBadEnd2 = 4, BadLessOrUnder80BadEnd2 = 5, GoodLessOrUnder80BadEnd2 = 6)

} // namespace game
