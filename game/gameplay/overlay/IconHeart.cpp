/*
 * Draws one heart by swapping its sprite for the given power.
 */
#include "game/gameplay/overlay/IconHeart.h"

#include "game/framework/Utility.h"

#include "engine/ui/Image.h"

namespace game {

void IconHeart::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_iconHeart", _iconHeart);
}

void IconHeart::Change(int power) {
    // Powers other than 1 and 2 become 0, and the value is kept even when no image is bound.
    _power = power == 2 || power == 1 ? power : 0;
    if (engine::Image* image = _iconHeart.Get()) {
        const char* name = _power == 2 ? "icon_power2" : _power == 1 ? "icon_power" : "icon_nopower";
        Utility::SetImage(*image, name, Atlas);
    }
}

} // namespace game
