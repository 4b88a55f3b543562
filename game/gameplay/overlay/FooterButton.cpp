/*
 * Reads the tab's target screen by name from its template; an unknown name is logged and an empty
 * one is silently left as ScreenState::None.
 */
#include "game/gameplay/overlay/FooterButton.h"

#include "engine/util/Log.h"

namespace game {

void FooterButton::BindFields(engine::FieldBinder& binder) {
    BaseButton::BindFields(binder);
    std::string screen;
    binder.Value("_screen", screen);
    if (auto parsed = EnumFromName<ScreenState>(screen)) {
        _screen = *parsed;
    } else if (!screen.empty()) {
        engine::Log::Error("FooterButton: unknown screen " + screen + " in " + binder.TemplatePath());
    }
}

} // namespace game
