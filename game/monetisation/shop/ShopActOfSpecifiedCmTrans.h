#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class BaseButton;

// The shop's button to the legal notice of its sales. It sits in the shop's
// template as a nested one, so it takes the button of its own object
// rather than a bound field (nested fields bind from the outer root).
class ShopActOfSpecifiedCmTrans : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Shop/ShopActOfSpecifiedCmTrans";

protected:
    void Start() override;

private:
    engine::Handle<BaseButton> _btn;
};

} // namespace game
