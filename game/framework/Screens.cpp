#include "game/framework/Screens.h"

#include "engine/util/Log.h"
#include "game/framework/ScreenManager.h"

namespace game {

void Screens::BindFields(engine::FieldBinder& binder) {
    std::string name = EnumToName(_defaultScreen);
    binder.Value("_defaultScreen", name);
    if (auto state = EnumFromName<ScreenState>(name)) {
        _defaultScreen = *state;
    } else {
        engine::Log::Error("Screens: unknown _defaultScreen '" + name + "' in " + binder.TemplatePath());
    }
}

// After every Awake of the scene, so the navigator finds the whole tree.
void Screens::Start() {
    ScreenManager::Instance()->FirstScreen(_defaultScreen);
}

} // namespace game
