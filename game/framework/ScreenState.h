#pragma once

#include "game/framework/EnumNames.h"

namespace game {

// The main screens. The member name is the screen's template under
// "Prefabs/Screen/" and the name of its object; the value is the canvas
// sorting order the screen takes while shown.
GAME_ENUM(ScreenState, None = -1, Home = 0, Friend = 1, Talk = 2, TalkDetail = 3, Shop = 4, MyPage = 5,
          Quest = 6)

} // namespace game
