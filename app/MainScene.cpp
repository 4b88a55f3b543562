#include "app/MainScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/Connecting.h"
#include "game/framework/DialogManager.h"
#include "game/framework/Main.h"
#include "game/framework/ResolutionManager.h"
#include "game/framework/ScreenFade.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/Screens.h"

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

engine::RectTransform* Stretch(const std::string& name, engine::GameObject* parent) {
    engine::RectTransform* rect = engine::RectTransform::CreateObject(name, parent);
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return rect;
}

// The screens are laid out in the display area; the navigator finds them by tag.
void MakeScreensContainer(engine::GameObject* displayArea) {
    engine::GameObject* container = Stretch("Screens", displayArea)->GetGameObject();
    container->SetTag(game::ScreenManager::ScreensTag);
    container->AddComponent<game::Screens>();
}

// The header, footer and help overlays: above every screen, below the fade.
void MakeOverlayCanvas(engine::GameObject* displayArea) {
    engine::GameObject* overlays = Stretch("UICanvas", displayArea)->GetGameObject();
    overlays->SetTag("UICanvas");
    auto* canvas = overlays->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(20);
}

// The fade of screen changes and of the return to the title: above the
// screens, a black cover and an input block, both clear until a fade runs.
void MakeScreenFade(engine::GameObject* root) {
    engine::GameObject* fadeObject = Stretch("ScreenFade", root)->GetGameObject();
    fadeObject->SetTag(game::ScreenManager::ScreenFadeTag);
    auto* canvas = fadeObject->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(50);
    auto* back = fadeObject->AddComponent<engine::Image>();
    back->SetColor(engine::Color::Black());
    engine::GameObject* blockObject = Stretch("Block", fadeObject)->GetGameObject();
    auto* block = blockObject->AddComponent<engine::Image>();
    block->SetColor(engine::Color::Clear());
    fadeObject->AddComponent<game::ScreenFade>()->SetImages(back, block);
}

} // namespace

void MainScene::Register(const std::string& name) {
    engine::SceneManager::Register(name, [] { Build(); });
}

void MainScene::Build() {
    engine::GameObject* root = MakeCanvas("RootCanvas", "UI");
    root->SetTag(game::ScreenManager::RootCanvasTag);
    // The device area is the whole canvas, so the display area fits the
    // screen of every aspect class (a 16:9 canvas is shorter than 2436).
    auto* device = Stretch("DeviceArea", root);
    auto* display = engine::RectTransform::CreateObject("DisplayArea", root);
    root->AddComponent<game::ResolutionManager>()->Configure(device, display, true, false, false);
    MakeScreensContainer(display->GetGameObject());
    MakeOverlayCanvas(display->GetGameObject());
    MakeScreenFade(root);

    MakeCanvas("DialogCanvas", "Dialog")->SetTag(game::DialogManager::DialogCanvasTag);
    MakeCanvas("ConnectingCanvas", "Overlay")->SetTag(game::Connecting::CanvasTag);
    // The frame of the rectangle ad, above the dialogs.
    MakeCanvas("AdsCanvas", "Overlay")->SetTag("AdsCanvas");
    engine::GameObject::Create("Main")->AddComponent<game::Main>();
}

} // namespace app
