/*
 * Stages a complete game scene without a window, for benchmarks that measure whole screens. The
 * constructor makes a temporary folder, Install() points the paths at it and sets up engine, fake
 * services and component types, Build() creates the tagged canvases, and Frames() steps the engine
 * so that the first screen can open. The calls must come in that order, with saves and content
 * files written before Build(). Much of the state is global to the process, which is why the
 * destructor resets the engine, managers and services as well as deleting the folder.
 */
#include "bench/gameplay/MainSceneStage.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/AppPaths.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/DialogComponents.h"
#include "game/framework/DialogManager.h"
#include "game/framework/FrameworkModule.h"
#include "game/framework/JsonManager.h"
#include "game/framework/SaveManager.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/Screens.h"
#include "game/framework/seams/GameServices.h"
#include "game/gameplay/home/HomeModule.h"
#include "game/gameplay/overlay/MessengerModule.h"
#include "game/gameplay/overlay/UIManager.h"
#include "platform/Services.h"

#include <cstdlib>
#include <filesystem>

namespace bench {
namespace {

// Anchors on the parent's opposite corners with a zero size delta give the child the parent's own
// rectangle, whatever size that takes.
engine::RectTransform* Stretch(const std::string& name, engine::GameObject* parent) {
    engine::RectTransform* rt = engine::RectTransform::CreateObject(name, parent);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    return rt;
}

engine::GameObject* MakeCanvas(const std::string& name, const std::string& layer) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->AddComponent<engine::RectTransform>();
    object->AddComponent<engine::Canvas>()->SetSortingLayerName(layer);
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1126, 2002});
    scaler->SetMatchWidthOrHeight(0.0f);
    return object;
}

} // namespace

MainSceneStage::MainSceneStage(const std::string& name) {
    std::string folder = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (::mkdtemp(folder.data())) {
        // Set only once the folder exists, since Ok() reads an empty name as failure. It must also
        // come before the next lines, because ContentRoot() is built from it.
        folder_ = folder;
        std::filesystem::create_directories(folder_ + "/data");
        std::filesystem::create_directories(ContentRoot());
    }
}

MainSceneStage::~MainSceneStage() {
    // Google Benchmark runs a benchmark function more than once: nothing of
    // this run may stay for the next (screens, subscriptions, services).
    engine::Engine::Reset();
    // The engine is reset first, so the scene is gone before the managers and services that it
    // worked with.
    game::ScreenManager::Destroy();
    game::GameServices::Reset();
    platform::Services::Reset();
    game::SaveManager::DestroyInstance();
    // Content loaded by name would outlive the folder it came from; unloading lets the next stage
    // read these from its own content root.
    for (const char* name : {"CharacterLime", "LimeImgName", "CharacterProfile"}) {
        game::JsonManager::UnLoad(name);
    }
    // Without a folder there is nothing to delete. The error_code form keeps a failed removal from
    // throwing out of the destructor.
    if (Ok()) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
}

// Call it only when Ok() is true: with an empty folder name the paths would become /data and
// /content at the root of the file system.
void MainSceneStage::Install() {
    engine::Log::SetEnabled(false);
    engine::AppPaths::SetDataDir(folder_ + "/data");
    engine::Settings::Current().Set("/companyName", "BenchCo");
    engine::Settings::Current().Set("/productName", "ScreenBench");
    // The stage's own root stands first in the search order, so a file written there wins over the
    // built-in one of the same name.
    engine::AppPaths::SetContentDirs({ContentRoot(), GAME_CONTENT_SOURCE, GAME_CONTENT_BUILD});
    engine::Engine::Reset();
    platform::Services::InstallFakes();
    engine::UISystem::SetScreenSize(540, 960);
    // Installed after Engine::Reset() above, so that the reset cannot undo it.
    engine::UISystem::Install();
    engine::EventSystem::Install();
    game::FrameworkModule::RegisterComponents();
    game::DialogComponents::RegisterAll();
    game::MessengerModule::RegisterComponents();
    game::HomeModule::RegisterComponents();
}

void MainSceneStage::Build(game::ScreenState first) {
    // The game day, as the title marks it; without it the first screen
    // change sees a changed day and goes back to the title.
    game::DateTimeServer::SetTodays();
    engine::GameObject* root = MakeCanvas("RootCanvas", "UI");
    root->SetTag(game::ScreenManager::RootCanvasTag);
    engine::GameObject* screens = Stretch("Screens", root)->GetGameObject();
    screens->SetTag(game::ScreenManager::ScreensTag);
    screens->AddComponent<game::Screens>()->SetDefaultScreen(first);
    engine::GameObject* overlays = Stretch("UICanvas", root)->GetGameObject();
    overlays->SetTag(game::UIManager::CanvasTag);
    auto* canvas = overlays->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    // The overlay canvas is nested in the root canvas; its own sorting order lifts the header and
    // footer above the screens beside it.
    canvas->SetSortingOrder(20);
    MakeCanvas("DialogCanvas", "Dialog")->SetTag(game::DialogManager::DialogCanvasTag);
    // The first Instance() call comes after the canvases have been made and tagged, so the manager
    // has a finished scene to work on.
    game::ScreenManager::Instance();
    game::UIManager::Show(game::UI::State::Header);
    game::UIManager::Show(game::UI::State::Footer);
}

// Time is simulated: 60 calls advance the game by one second however long they take. Nothing is
// drawn here.
void MainSceneStage::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Engine::Step(1.0f / 60.0f);
    }
}

} // namespace bench
