#pragma once

#include "game/framework/EnumNames.h"

namespace game {

// Which click sound a BaseButton plays (None is silent).
GAME_ENUM(ButtonType, None = -1, Normal = 0, Close = 1, Cancel = 2)

} // namespace game
