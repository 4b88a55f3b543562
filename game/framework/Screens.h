#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "game/framework/ScreenState.h"

#include <vector>

namespace game {

// The container of the main screens (its children); opens the default
// screen when it is created.
class Screens : public engine::Component, public engine::TemplateBindable {
public:
    ScreenState DefaultScreen() const { return _defaultScreen; }
    void SetDefaultScreen(ScreenState screen) { _defaultScreen = screen; }

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Start() override;

private:
    ScreenState _defaultScreen = ScreenState::Home;
    std::vector<ScreenState> _defaultScreenGroup;
};

} // namespace game
