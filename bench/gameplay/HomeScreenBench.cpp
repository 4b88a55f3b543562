// One headless frame (update, and the software draw) of the home screen with
// all twelve character tiles shown: new-message icons, lit hearts, a
// favourite mark, a finished character shaking, and the two pages sliding
// across each other once a second.
#include "bench/gameplay/MainSceneStage.h"
#include "engine/core/Engine.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/UISystem.h"
#include "game/framework/ScreenManager.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/TalkManager.h"
#include "game/gameplay/home/Home.h"
#include "game/gameplay/home/HomeCharacter.h"

#include <benchmark/benchmark.h>

namespace {

using game::Character;
using game::TalkState;

// Every tile unlocked; a third waiting for a first answer, a third waiting
// with some hearts sent, a third at their date end.
void SaveTwelveCharacters() {
    game::PlayerManager::SaveVoiceCheckFinish(true);
    game::PlayerManager::SaveTutorialFinish();
    for (Character character : game::kAllCharacters) {
        const int number = game::CharacterNumber(character);
        game::CharacterManager::SaveCharaState(character, game::CharacterState::Unlock, false);
        const TalkState talk = number % 3 == 0   ? TalkState::DateEnd
                               : number % 3 == 1 ? TalkState::Send
                                                 : TalkState::Wait;
        game::TalkManager::SaveTalkState(character, talk);
        if (talk == TalkState::Wait) {
            game::TalkManager::SaveLimeReceiveTime(character, 3 * 3600); // not due while the bench runs
        }
        game::CharacterManager::SaveHeartCount(character, talk == TalkState::Wait ? number % 9 + 1 : 0);
    }
    game::CharacterManager::SaveFavoriteChara(Character::Chara2Dravisk);
}

int CountShownTiles(const game::Home& home) {
    int shown = 0;
    for (Character character : game::kAllCharacters) {
        const game::HomeCharacter* tile = home.Tile(character);
        shown += tile && tile->GetGameObject()->ActiveInHierarchy() ? 1 : 0;
    }
    return shown;
}

void BM_HomeFrameTwelveTilesPagesSliding(benchmark::State& state) {
    bench::MainSceneStage stage("homebench");
    if (!stage.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    stage.Install();
    SaveTwelveCharacters();
    stage.Build(game::ScreenState::Home);
    bench::MainSceneStage::Frames(60);
    auto* home = game::ScreenManager::Instance()->Get<game::Home>(game::ScreenState::Home);
    if (!home || CountShownTiles(*home) != game::kCharacterCount) {
        state.SkipWithError("the home screen did not open with its twelve tiles");
        return;
    }
    auto renderer = engine::HeadlessRenderer::Create(540, 960);
    const bool draw = state.range(0) != 0;
    constexpr float kFrame = 1.0f / 60.0f;
    int frame = 0;
    bool next = true;
    for (auto _ : state) {
        // A page slide (0.6 s) starts every second, and a finished
        // character shakes when he is tapped.
        if (frame % 60 == 0) {
            home->Move(next);
            next = !next;
            home->TapCharacter(Character::Chara3Ombrel);
        }
        ++frame;
        engine::Engine::Step(kFrame);
        if (draw) {
            engine::UISystem::Draw(*renderer, engine::Color::White());
        }
    }
    state.counters["tiles"] = CountShownTiles(*home);
}
// Argument 1: the whole frame with the software draw; 0: the update alone.
BENCHMARK(BM_HomeFrameTwelveTilesPagesSliding)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
