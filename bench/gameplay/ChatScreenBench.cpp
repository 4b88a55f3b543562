// One headless frame (update, layout and the software draw) of the chat
// screen holding 100 messages, with the answer keyboard open and the love
// gauge animating in the header.
#include "bench/gameplay/MainSceneStage.h"
#include "engine/core/Engine.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/UISystem.h"
#include "game/framework/ScreenManager.h"
#include "game/gameplay/TalkManager.h"
#include "game/gameplay/chat/LoveGauge.h"
#include "game/gameplay/chat/TalkDetail.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using game::Character;

constexpr Character kCharacter = Character::Chara1Quellin;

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

void BM_ChatFrameHundredMessagesKeyboardOpenGaugeAnimating(benchmark::State& state) {
    bench::MainSceneStage stage("chatbench");
    if (!stage.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    WriteScript(stage.ContentRoot());
    stage.Install();
    // 50 answered steps and the 51st waiting: 101 bubbles.
    game::TalkManager::SaveChoiceHistory(kCharacter, std::vector<int>(50, 2));
    game::TalkManager::SaveTalkState(kCharacter, game::TalkState::Send);
    game::TalkManager::SaveFirstOpen(kCharacter);
    // Opened from the chat list once the scene has shown its first screen,
    // as a player opens it.
    stage.Build(game::ScreenState::Talk);
    bench::MainSceneStage::Frames(30);
    game::TalkManager::OpenLime(kCharacter);
    bench::MainSceneStage::Frames(60);
    auto* chat = game::ScreenManager::Instance()->Get<game::TalkDetail>(game::ScreenState::TalkDetail);
    if (!chat || chat->Bubbles().size() != 101 || !chat->Gauge()) {
        state.SkipWithError("the chat did not open with its messages");
        return;
    }
    chat->SwitchKeyboard();
    bench::MainSceneStage::Frames(30);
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
}
BENCHMARK(BM_ChatFrameHundredMessagesKeyboardOpenGaugeAnimating)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

} // namespace
