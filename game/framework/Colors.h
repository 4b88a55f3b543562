#pragma once

#include "engine/core/Color.h"

namespace game {

// Fixed UI colours, parsed from their HTML codes on first use.
class Colors {
public:
    static const engine::Color& DialogHeader();
    static const engine::Color& DialogBody();
    static const engine::Color& DialogNameColumm();
    static const engine::Color& DialogCharaDescription();
    static const engine::Color& DialogCharaProfile();
    static const engine::Color& ShopPurchased();
    static const engine::Color& MobileNotification();
};

} // namespace game
