/*
 * Makes the story stage available to the scene manager under kName. Content folder and component
 * type are registered first, since the scene's build function, run later, instantiates the
 * controller's template and then puts together a canvas for dialogs.
 */
#include "app/StoryStageScene.h"

#include "app/MainScene.h"
#include "app/StoryStageController.h"
#include "engine/assets/ComponentFactory.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/AppPaths.h"
#include "game/framework/DialogManager.h"

#include <algorithm>

namespace app {

void StoryStageScene::Register() {
    std::vector<std::string> dirs = engine::AppPaths::ContentDirs();
    // The folder goes in only once and at the end, so a repeated Register adds no duplicate and
    // the folders already listed keep their order.
    if (std::find(dirs.begin(), dirs.end(), GAME_APP_DEMO_DIR) == dirs.end()) {
        dirs.push_back(GAME_APP_DEMO_DIR);
        engine::AppPaths::SetContentDirs(dirs);
    }
    if (!engine::ComponentFactory::IsRegistered("StoryStageController")) {
        engine::ComponentFactory::Register<StoryStageController>("StoryStageController");
    }
    engine::SceneManager::Register(kName, [] {
        engine::Templates::Instantiate(StoryStageController::TemplatePath);
        // The skip confirmation opens on the game's dialog canvas.
        engine::GameObject* dialogs = engine::GameObject::Create("DialogCanvas");
        // The tag is taken from DialogManager's own constant, so the canvas keeps matching if that
        // value changes.
        dialogs->SetTag(game::DialogManager::DialogCanvasTag);
        dialogs->AddComponent<engine::RectTransform>();
        auto* scaler = dialogs->AddComponent<engine::CanvasScaler>();
        scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({MainScene::kReferenceWidth, MainScene::kReferenceHeight});
        scaler->SetMatchWidthOrHeight(0.0f);
        dialogs->AddComponent<engine::Canvas>()->SetSortingLayerName("Dialog");
    });
}

} // namespace app
