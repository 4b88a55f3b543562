// One headless frame (update, layout and the software draw) of the chat
// screen holding 100 messages, with the answer keyboard open and the love
// gauge animating in the header.
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/AppPaths.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"
#include "game/framework/DialogComponents.h"
#include "game/framework/DialogManager.h"
#include "game/framework/FrameworkModule.h"
#include "game/framework/SaveManager.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/Screens.h"
#include "game/gameplay/TalkManager.h"
#include "game/gameplay/chat/LoveGauge.h"
#include "game/gameplay/chat/TalkDetail.h"
#include "game/gameplay/overlay/MessengerModule.h"
#include "game/gameplay/overlay/UIManager.h"
#include "platform/Services.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using game::Character;

constexpr Character kCharacter = Character::Chara1Quellin;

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

// A chat script of 60 steps of one message each, written to a content root
// of the bench's own.
void WriteScript(const std::string& root) {
    nlohmann::json lime = nlohmann::json::array();
    for (int i = 0; i < 60; ++i) {
        lime.push_back(
            {{"message", {{{"type", 0}, {"text", "第 " + std::to_string(i) + " 則：今天也辛苦了，●●●。"}}}},
             {"answer",
              {{{"text", "嗯，你也是。"}, {"point", 0.0}},
               {{"text", "謝謝你，明天見！"}, {"point", 0.01}},
               {{"text", "你這樣說我會害羞耶（笑）"}, {"point", 0.02}}}},
             {"wait", 30},
             {"limeType", 0}});
    }
    nlohmann::json script;
    script["lime"]["Chara1Quellin"] = lime;
    std::filesystem::create_directories(root + "/infos");
    std::ofstream(root + "/infos/CharacterLime.json") << script.dump();
}

void BuildScene() {
    engine::GameObject* root = MakeCanvas("RootCanvas", "UI");
    root->SetTag(game::ScreenManager::RootCanvasTag);
    engine::GameObject* screens = Stretch("Screens", root)->GetGameObject();
    screens->SetTag(game::ScreenManager::ScreensTag);
    screens->AddComponent<game::Screens>()->SetDefaultScreen(game::ScreenState::None);
    engine::GameObject* overlays = Stretch("UICanvas", root)->GetGameObject();
    overlays->SetTag(game::UIManager::CanvasTag);
    auto* canvas = overlays->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(20);
    MakeCanvas("DialogCanvas", "Dialog")->SetTag(game::DialogManager::DialogCanvasTag);
    game::ScreenManager::Instance();
    game::UIManager::Show(game::UI::State::Header);
    game::UIManager::Show(game::UI::State::Footer);
}

void BM_ChatFrameHundredMessagesKeyboardOpenGaugeAnimating(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    std::string folder = (std::filesystem::temp_directory_path() / "chatbench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::AppPaths::SetDataDir(folder + "/data");
    std::filesystem::create_directories(folder + "/data");
    engine::Settings::Current().Set("/companyName", "BenchCo");
    engine::Settings::Current().Set("/productName", "ChatBench");
    WriteScript(folder + "/content");
    engine::AppPaths::SetContentDirs({folder + "/content", GAME_CONTENT_SOURCE, GAME_CONTENT_BUILD});
    engine::Engine::Reset();
    platform::Services::InstallFakes();
    engine::UISystem::SetScreenSize(540, 960);
    engine::UISystem::Install();
    engine::EventSystem::Install();
    game::FrameworkModule::RegisterComponents();
    game::DialogComponents::RegisterAll();
    game::MessengerModule::RegisterComponents();
    // 50 answered steps and the 51st waiting: 101 bubbles.
    game::TalkManager::SaveChoiceHistory(kCharacter, std::vector<int>(50, 2));
    game::TalkManager::SaveTalkState(kCharacter, game::TalkState::Send);
    game::TalkManager::SaveFirstOpen(kCharacter);
    BuildScene();
    game::TalkManager::OpenLime(kCharacter);
    for (int i = 0; i < 60; ++i) {
        engine::Engine::Step(1.0f / 60.0f);
    }
    auto* chat = game::ScreenManager::Instance()->Get<game::TalkDetail>(game::ScreenState::TalkDetail);
    if (!chat || chat->Bubbles().size() < 100 || !chat->Gauge()) {
        state.SkipWithError("the chat did not open with its messages");
        return;
    }
    chat->SwitchKeyboard();
    for (int i = 0; i < 30; ++i) {
        engine::Engine::Step(1.0f / 60.0f);
    }
    game::LoveGauge* gauge = chat->Gauge();
    gauge->Alert(true);
    auto renderer = engine::HeadlessRenderer::Create(540, 960);
    // Argument 1: the whole frame with the software draw; 0: without the draw.
    const bool draw = state.range(0) != 0;
    constexpr float kFrame = 1.0f / 60.0f;
    int frame = 0;
    for (auto _ : state) {
        // The gauge climbs anew every half second, on top of its alert pulse.
        if (frame % 30 == 0) {
            gauge->UpdateGauge(frame % 60 == 0 ? 0.8f : 0.3f);
        }
        ++frame;
        engine::Engine::Step(kFrame);
        if (draw) {
            engine::UISystem::Draw(*renderer, engine::Color::White());
        }
    }
    state.counters["bubbles"] = static_cast<double>(chat->Bubbles().size());
    renderer.reset();
    engine::Engine::Reset();
    game::SaveManager::DestroyInstance();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_ChatFrameHundredMessagesKeyboardOpenGaugeAnimating)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

} // namespace
