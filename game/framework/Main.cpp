#include "game/framework/Main.h"

namespace game {

namespace {

Main::Hooks& HookTable() {
    static Main::Hooks hooks;
    return hooks;
}

} // namespace

void Main::SetHooks(Hooks hooks) {
    HookTable() = std::move(hooks);
}

void Main::Awake() {
    if (HookTable().showFooter) {
        HookTable().showFooter();
    }
    if (HookTable().sendLogin) {
        HookTable().sendLogin();
    }
}

} // namespace game
