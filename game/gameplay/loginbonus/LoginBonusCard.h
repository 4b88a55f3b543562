#pragma once

#include "game/backend/Zund.h"

namespace game {

// One scratch card of the login bonus: the item it grants and how many.
struct LoginBonusCard {
    Zund::Item item = Zund::Item::Candy;
    int count = 1;

    bool operator==(const LoginBonusCard&) const = default;
};

} // namespace game
