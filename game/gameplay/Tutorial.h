#pragma once

#include "game/framework/EnumNames.h"

namespace game {

// The first-run tutorial steps, in order.
GAME_ENUM(Tutorial, NameChange = 0, NewMessage = 1, MessageSend = 2, HomeHelp = 3, End = 4)

} // namespace game
