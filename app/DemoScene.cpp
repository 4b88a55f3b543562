/*
 * Makes the demo scene loadable by name by adding its template folder to the content roots, then
 * registering the controller type that the screen template needs and the scene itself.
 */
#include "app/DemoScene.h"

#include "app/DemoController.h"
#include "engine/assets/ComponentFactory.h"
#include "engine/assets/Templates.h"
#include "engine/core/SceneManager.h"
#include "engine/util/AppPaths.h"

#include <algorithm>

namespace app {

void DemoScene::Register() {
    std::vector<std::string> dirs = engine::AppPaths::ContentDirs();
    // Added just once, even if another scene registered the same folder before.
    if (std::find(dirs.begin(), dirs.end(), GAME_APP_DEMO_DIR) == dirs.end()) {
        dirs.push_back(GAME_APP_DEMO_DIR);
        engine::AppPaths::SetContentDirs(dirs);
    }
    engine::ComponentFactory::Register<DemoController>("DemoController");
    engine::SceneManager::Register(kName, [] { engine::Templates::Instantiate("Prefabs/Demo/DemoScreen"); });
}

} // namespace app
