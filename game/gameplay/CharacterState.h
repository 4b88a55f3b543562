#pragma once

#include "game/framework/EnumNames.h"

namespace game {

// A character's place in the roster. None marks the first run and is never
// saved; Hidden is declared and never entered.
GAME_ENUM(CharacterState, None = -1, Hidden = 0, Lock = 1, Unlock = 2, CommingSoon = 3)

} // namespace game
