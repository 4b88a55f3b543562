#pragma once

#include "game/framework/EnumNames.h"

namespace game {

// The state of one rewarded video slot.
GAME_ENUM(RewardLoadStatus, None = 0, Loading = 1, Failed = 2, Complete = 3)

} // namespace game
