#pragma once

#include "game/framework/EnumNames.h"

namespace game {

// The two groups of characters that the backend releases at set times.
GAME_ENUM(ServerSwitchGroup, Chara9And10 = 0, Chara11And12 = 1)

} // namespace game
