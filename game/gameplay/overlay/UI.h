#pragma once

#include "game/framework/EnumNames.h"

namespace game {

// The overlays over the main screens. The member name is the overlay
// object's name and its template under "Prefabs/UI/".
class UI {
public:
    GAME_NESTED_ENUM(State, None = -1, Header = 0, Footer = 1, Help = 2)
};

} // namespace game
