#pragma once

#include "game/framework/BaseButton.h"
#include "game/framework/ScreenState.h"

namespace game {

// A footer tab: a button that changes to its screen.
class FooterButton : public BaseButton {
public:
    ScreenState Screen() const { return _screen; }
    void SetScreen(ScreenState screen) { _screen = screen; }
    void BindFields(engine::FieldBinder& binder) override;

private:
    ScreenState _screen = ScreenState::None;
};

} // namespace game
