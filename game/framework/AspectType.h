#pragma once

#include "game/framework/EnumNames.h"

namespace game {

// The screen classes of the canvas fitting, by height / width.
GAME_ENUM(AspectType, iPhone8 = 0, iPhoneX_NOTCH = 1, Other = 2)

} // namespace game
