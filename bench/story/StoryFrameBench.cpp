// One headless frame (update, and the software draw) of a story cell with
// three layered characters cross-fading, a screen shake and a fade wall.
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/AppPaths.h"
#include "engine/util/Log.h"
#include "game/framework/FrameworkModule.h"
#include "game/gameplay/story/CharacterGraphic.h"
#include "game/gameplay/story/StoryModule.h"
#include "game/gameplay/story/StoryScreen.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

engine::GameObject* MakeRootCanvas() {
    engine::GameObject* object = engine::GameObject::Create("RootCanvas");
    object->AddComponent<engine::RectTransform>();
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1126, 2436});
    scaler->SetMatchWidthOrHeight(0.0f);
    object->AddComponent<engine::Canvas>()->SetSortingLayerName("UI");
    return object;
}

// Runs once per argument, and the library may call it several times while it settles the iteration
// count, so the whole scene is built afresh on each call. Everything before the state loop is
// untimed setup.
void BM_StoryFrameThreeCrossFadingCharactersShakeAndFadeWall(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    engine::Engine::Reset();
    engine::AppPaths::SetContentDirs({GAME_CONTENT_SOURCE, GAME_CONTENT_BUILD});
    engine::UISystem::Install();
    engine::UISystem::SetScreenSize(540, 960);
    game::FrameworkModule::RegisterComponents();
    game::StoryModule::RegisterComponents();
    engine::GameObject* root = MakeRootCanvas();
    game::StoryScreen* story = game::StoryScreen::CreateStoryScreen(root);
    story->Init(2, 1, true, nullptr);
    engine::Handle<game::StoryScreen> handle(story);
    // Opening takes several frames, so the engine is stepped until the screen reports it is open.
    // The limit of 200 steps of 1/30 s, about 6.7 s of game time, keeps a story that never opens
    // from hanging the run.
    for (int i = 0; i < 200 && !handle->IsOpened(); ++i) {
        engine::Engine::Step(1.0f / 30.0f);
    }
    // SkipWithError only marks the run as failed and does not leave the function, so the return is
    // needed to keep the code below from using a screen that is not open.
    if (!handle || !handle->IsOpened()) {
        state.SkipWithError("the story did not open");
        return;
    }
    // Three pictures: the story's own in the centre, two more left and right.
    std::array<game::CharacterGraphic*, 3> pictures{};
    // The extra pictures are created under the parent of the story's own picture, so all three are
    // siblings.
    engine::GameObject* content = story->Picture()->GetGameObject()->Parent();
    pictures[0] = story->Picture();
    for (int i = 1; i < 3; ++i) {
        auto* object = engine::GameObject::Create("Picture" + std::to_string(i), content);
        pictures[i] = object->AddComponent<game::CharacterGraphic>();
    }
    const std::array<int, 3> characters{3, 1, 5};
    const std::array<int, 3> positions{2, 1, 3};
    // The arrays run in parallel: picture 0 gets character 3 at position 2, picture 1 gets
    // character 1 at position 1, picture 2 gets character 5 at position 3. All start on pattern 1.
    for (int i = 0; i < 3; ++i) {
        pictures[i]->SetPatternParts({characters[i], 1, positions[i], 0, 0.0f, false},
                                     game::CharacterGraphic::RendererType::SpriteRenderer);
    }
    auto renderer = engine::HeadlessRenderer::Create(540, 960);
    // Parsed once, ahead of the loop, so that JSON parsing is never part of the measured time.
    const auto cell = game::StoryJson::Json::parse(
        R"({"bg_id": [2], "effect_id": 1, "effect_duration": 2.0, "text": "", "is_box_visible": true,
            "character": [{"character_id": 3, "pattern_id": 1, "position": 2}],
            "multi_effect": [{"id": 1, "value_id": 3}]})");
    constexpr float kFrame = 1.0f / 60.0f;
    int frame = 0;
    // Matches the pattern set above, so the first switch, on frame 0, goes to 4 and is a real
    // change of picture.
    int pattern = 1;
    for (auto _ : state) {
        // Every 0.5 s: the three pictures cross-fade to the other pattern,
        // the shake and the fade wall start again.
        if (frame % 30 == 0) {
            // Restarting the scenario and the fades is kept off the clock; only the frames that
            // play them are measured. The check also holds on frame 0, so the first measured frame
            // already has them started.
            state.PauseTiming();
            handle->SetScenario(cell);
            pattern = pattern == 1 ? 4 : 1;
            for (int i = 0; i < 3; ++i) {
                pictures[i]->SetPattern_Fade(characters[i], pattern);
            }
            state.ResumeTiming();
        }
        ++frame;
        engine::Engine::Step(kFrame);
        if (state.range(0)) {
            engine::UISystem::Draw(*renderer, engine::Color::Black());
            renderer->Present();
        }
    }
    // The engine and the paths are static state shared by the whole process, so both are put back
    // before another benchmark runs. The story and picture pointers are not used after this.
    engine::Engine::Reset();
    engine::AppPaths::Reset();
}
// Argument 0: the update alone; 1: the update and the software draw.
BENCHMARK(BM_StoryFrameThreeCrossFadingCharactersShakeAndFadeWall)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
