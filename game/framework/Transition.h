#pragma once

#include "game/framework/EnumNames.h"

namespace game {

// How a screen change looks: instant, a fade, or a horizontal slide
// (SlideLeft: forward, the new screen comes in from the right; SlideRight:
// back, the old screen leaves to the right).
GAME_ENUM(Transition, None = -1, Fade = 0, SlideLeft = 1, SlideRight = 2)

} // namespace game
