#include "app/MainScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/Connecting.h"
#include "game/framework/DialogManager.h"
#include "game/framework/Main.h"
#include "game/framework/ResolutionManager.h"

namespace app {
namespace {

engine::GameObject* MakeCanvas(const std::string& name, const std::string& layer) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->AddComponent<engine::RectTransform>();
    object->AddComponent<engine::Canvas>()->SetSortingLayerName(layer);
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({MainScene::kReferenceWidth, MainScene::kReferenceHeight});
    scaler->SetMatchWidthOrHeight(0.0f);
    return object;
}

} // namespace

void MainScene::Register(const std::string& name) {
    engine::SceneManager::Register(name, [] { Build(); });
}

void MainScene::Build() {
    engine::GameObject* root = MakeCanvas("RootCanvas", "UI");
    auto* device = engine::RectTransform::CreateObject("DeviceArea", root);
    device->SetSizeDelta({kReferenceWidth, kReferenceHeight});
    auto* display = engine::RectTransform::CreateObject("DisplayArea", root);
    root->AddComponent<game::ResolutionManager>()->Configure(device, display, true, false, false);

    MakeCanvas("DialogCanvas", "Dialog")->SetTag(game::DialogManager::DialogCanvasTag);
    MakeCanvas("ConnectingCanvas", "Overlay")->SetTag(game::Connecting::CanvasTag);
    engine::GameObject::Create("Main")->AddComponent<game::Main>();
}

} // namespace app
