#pragma once

#include "game/framework/EnumNames.h"

namespace game {

// Where a chat stands. None is transient, only in memory during a restart.
// Wait: the player answered and his reply is pending; Send: his message is
// there and it is her turn; the three endings stay until a restart.
GAME_ENUM(TalkState, None = -1, Wait = 0, Send = 1, BadEnd1 = 2, BadEnd2 = 3, DateEnd = 4)

} // namespace game
