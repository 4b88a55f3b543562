/*
 * Defines the fixed colour getters of Colors through one macro, which parses an HTML code with
 * StringExtension::ToColor.
 */
#include "game/framework/Colors.h"

#include "game/framework/StringExtension.h"

namespace game {

// The function-local static is parsed on the first call and then kept, so callers may hold the
// returned reference. A new colour also needs its declaration in the header.
#define GAME_COLOR(Name, Code)                                                                               \
    const engine::Color& Colors::Name() {                                                                    \
        static const engine::Color color = StringExtension::ToColor(Code);                                   \
        return color;                                                                                        \
    }

GAME_COLOR(DialogHeader, "#2d2d2d")
GAME_COLOR(DialogBody, "#2d2d2d")
GAME_COLOR(DialogNameColumm, "#2d2d2d")
GAME_COLOR(DialogCharaDescription, "#2d2d2d")
GAME_COLOR(DialogCharaProfile, "#e3395c")
GAME_COLOR(ShopPurchased, "#DED1D3")
GAME_COLOR(MobileNotification, "#ff33b0")

#undef GAME_COLOR

} // namespace game
