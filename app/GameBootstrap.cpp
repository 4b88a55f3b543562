#include "app/GameBootstrap.h"

#include "app/BackendStageScene.h"
#include "app/DesktopApp.h"
#include "app/MainScene.h"
#include "app/StoryStageScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"
#include "game/backend/BackendModule.h"
#include "game/backend/ZundConfig.h"
#include "game/backend/download/ZundDownloadScene.h"
#include "game/backend/title/ZundTitleScene.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/FrameworkModule.h"
#include "game/framework/Loading.h"
#include "game/gameplay/GameplayModule.h"
#include "game/gameplay/charainfo/CharaInfoModule.h"
#include "game/gameplay/friends/FriendsModule.h"
#include "game/gameplay/home/HomeModule.h"
#include "game/gameplay/loginbonus/LoginBonusModule.h"
#include "game/gameplay/overlay/MessengerModule.h"
#include "game/gameplay/quest/QuestModule.h"
#include "game/gameplay/story/StoryModule.h"
#include "game/gameplay/talklist/TalkListModule.h"
#include "game/monetisation/MonetisationModule.h"
#include "game/monetisation/notifications/NotificationsModule.h"
#include "platform/DesktopAds.h"
#include "platform/RendererAdOverlayDrawer.h"
#include "platform/Services.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace app {

void GameBootstrap::RegisterComponents() {
    game::FrameworkModule::RegisterComponents();
    game::BackendModule::RegisterComponents();
    game::QuestModule::RegisterComponents();
    game::LoginBonusModule::RegisterComponents();
    game::StoryModule::RegisterComponents();
    game::MessengerModule::RegisterComponents();
    game::HomeModule::RegisterComponents();
    game::MonetisationModule::RegisterComponents();
    game::GameplayModule::RegisterComponents();
    game::FriendsModule::RegisterComponents();
    game::TalkListModule::RegisterComponents();
}

void GameBootstrap::RegisterModules() {
    game::FrameworkModule::Register();
    // Before anything creates the common services: they read the item counts once.
    game::BackendModule::Register();
    game::GameplayModule::Register();
    game::QuestModule::Register();
    game::LoginBonusModule::Register();
    game::MessengerModule::Register();
    game::HomeModule::Register();
    game::MonetisationModule::Register();
    game::NotificationsModule::Register();
    game::StoryModule::Register();
    game::CharaInfoModule::Register();
    game::FriendsModule::Register();
    game::TalkListModule::Register();
    MainScene::Register(kMainScene);
}

namespace {

// The desktop ads need the screen size, their own presses and the back key,
// and draw their placeholders over the game.
void WireDesktopAds(DesktopApp& app, const std::shared_ptr<platform::DesktopAds>& ads) {
    if (!ads) {
        return;
    }
    ads->SetScreenSize(app.ScreenWidth(), app.ScreenHeight());
    app.SetPressInterceptor([ads](float x, float y) { return ads->HandleTap(x, y); });
    app.SetBackInterceptor([ads] { return ads->HandleBack(); });
    auto shown = std::make_shared<std::vector<platform::AdPlaceholder>>();
    app.AddOverlay(
        [ads](engine::Renderer& renderer) {
            platform::RendererAdOverlayDrawer drawer(renderer);
            ads->Draw(drawer);
        },
        [ads, shown] {
            std::vector<platform::AdPlaceholder> now = ads->Placeholders();
            if (now == *shown) {
                return false;
            }
            *shown = std::move(now);
            return true;
        });
    // The game's screen changes with the window (letterboxed inside it).
    app.AddEventListener([&app, ads](const SDL_Event& event) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            ads->SetScreenSize(app.ScreenWidth(), app.ScreenHeight());
        }
    });
}

} // namespace

bool GameBootstrap::Install(DesktopApp& app) {
    platform::DesktopServices desktop = platform::Services::InstallDesktop();
    WireDesktopAds(app, desktop.ads);
    // Service results and events reach the game on the main thread, once a frame.
    engine::Engine::AddFrameHook(engine::FramePhase::Input, [](const engine::FrameTime& time) {
        platform::Services::Pump(time.unscaledDeltaTime);
    });
    RegisterModules();
    if (app.IsDemo()) {
        return true;
    }
    if (app.IsBackendStage()) {
        BackendStageScene::Register();
    }
    // A build that starts with the download scene fetches the missing content first.
    if (app.IsDownloadScene() || engine::Settings::Current().GetBool("/startup/downloadScene", false)) {
        game::ZundDownloadScene::RegisterScene();
        return engine::SceneManager::LoadScene(game::ZundDownloadScene::kSceneName);
    }
    if (app.IsBackendStage()) {
        return engine::SceneManager::LoadScene(BackendStageScene::kName);
    }
    if (app.IsStoryStage()) {
        StoryStageScene::Register();
        return engine::SceneManager::LoadScene(StoryStageScene::kName);
    }
    if (app.IsSkipTitle()) {
        // What the title would have done first: the backend client's configuration and the game day.
        engine::GameObject::Create("ZundConfig")->AddComponent<game::ZundConfig>();
        game::DateTimeServer::SetTodays();
        return engine::SceneManager::LoadScene(game::Loading::SceneName);
    }
    // Every run begins at the title; it leads through the loading scene into the main scene.
    if (!engine::SceneManager::LoadScene(game::ZundTitleScene::SceneName)) {
        engine::Log::Error(std::string("the scene ") + game::ZundTitleScene::SceneName +
                           " could not be loaded");
        return false;
    }
    return true;
}

} // namespace app
