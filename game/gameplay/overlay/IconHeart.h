#pragma once

#include "game/gameplay/overlay/BaseUI.h"

#include "engine/core/Handle.h"

namespace engine {
class Image;
}

namespace game {

// One heart of the header's row: empty, single or double.
class IconHeart : public BaseUI {
public:
    static constexpr const char* Atlas = "SpriteAtlas/Home";

    // 2: "icon_power2", 1: "icon_power", anything else: "icon_nopower".
    void Change(int power);
    int Power() const { return _power; }

    void BindFields(engine::FieldBinder& binder) override;

private:
    engine::Handle<engine::Image> _iconHeart;
    int _power = -1;
};

} // namespace game
