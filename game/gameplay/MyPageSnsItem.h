#pragma once

#include "game/framework/EnumNames.h"

namespace game {

// How many of the My Page social rewards were taken; itemDebug resets the count.
GAME_ENUM(MyPageSnsItem, none = 0, item01 = 1, item02 = 2, item03 = 3, itemOver = 4, itemDebug = 99)

} // namespace game
