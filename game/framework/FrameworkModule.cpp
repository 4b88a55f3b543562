/*
 * Registers the template components of dialogs and screens, then the loading scene; the component
 * step can also run alone.
 */
#include "game/framework/FrameworkModule.h"

#include "game/framework/DialogComponents.h"
#include "game/framework/Loading.h"
#include "game/framework/ScreenComponents.h"

namespace game {

void FrameworkModule::RegisterComponents() {
    DialogComponents::RegisterAll();
    ScreenComponents::RegisterAll();
}

void FrameworkModule::Register() {
    RegisterComponents();
    Loading::RegisterScene();
}

} // namespace game
