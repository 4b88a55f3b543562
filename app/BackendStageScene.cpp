/*
 * Builds the stage's scene in code: a UI canvas holding the panel template and a separate canvas
 * for dialogs. Register has to run before the scene is loaded, since it adds the template folder,
 * the component type and the scene builder. The same builder serves two scene names, so loading
 * either gives a fresh stage.
 */
#include "app/BackendStageScene.h"

#include "app/BackendStageController.h"
#include "app/MainScene.h"
#include "engine/assets/ComponentFactory.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/AppPaths.h"
#include "game/backend/ZundConfig.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/DialogManager.h"
#include "game/framework/SceneNames.h"

#include <algorithm>

namespace app {

namespace {

// The name doubles as the tag: BackendStageController looks up its parent canvas by the tag
// "UICanvas", so renaming one here breaks that lookup.
engine::GameObject* MakeCanvas(const char* name, const char* layer) {
    engine::GameObject* canvas = engine::GameObject::Create(name);
    canvas->SetTag(name);
    canvas->AddComponent<engine::RectTransform>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({MainScene::kReferenceWidth, MainScene::kReferenceHeight});
    scaler->SetMatchWidthOrHeight(0.0f);
    canvas->AddComponent<engine::Canvas>()->SetSortingLayerName(layer);
    return canvas;
}

void Build() {
    // Made before the panel, so the configuration component is already in the scene when the
    // controller starts its load.
    engine::GameObject::Create("ZundConfig")->AddComponent<game::ZundConfig>();
    game::DateTimeServer::SetTodays();
    engine::GameObject* ui = MakeCanvas("UICanvas", "UI");
    engine::Templates::Instantiate(BackendStageController::TemplatePath, ui);
    MakeCanvas(game::DialogManager::DialogCanvasTag, "Dialog");
}

} // namespace

void BackendStageScene::Register() {
    std::vector<std::string> dirs = engine::AppPaths::ContentDirs();
    // Repeated registration must not list the folder twice, and other scenes may have added it
    // already.
    if (std::find(dirs.begin(), dirs.end(), GAME_APP_DEMO_DIR) == dirs.end()) {
        dirs.push_back(GAME_APP_DEMO_DIR);
        engine::AppPaths::SetContentDirs(dirs);
    }
    if (!engine::ComponentFactory::IsRegistered("BackendStageController")) {
        engine::ComponentFactory::Register<BackendStageController>("BackendStageController");
    }
    engine::SceneManager::Register(kName, Build);
    // The stage stands in for the title: a return to the title comes back here.
    engine::SceneManager::Register(game::SceneNames::Title, Build);
}

} // namespace app
