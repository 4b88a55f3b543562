#pragma once

#include "game/framework/EnumNames.h"

namespace game {

// An answer's rating, which is also its index among a chat step's three
// answers and the value kept in the answer history.
GAME_ENUM(LimeAnswer, bad = 0, good = 1, excellent = 2)

} // namespace game
