// Story cells: any JSON cell (backgrounds, characters, effects, texts, sounds)
// is shown by an opened story screen and a few frames run over it.
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/AppPaths.h"
#include "engine/util/Log.h"
#include "game/framework/FrameworkModule.h"
#include "game/gameplay/story/StoryModule.h"
#include "game/gameplay/story/StoryScreen.h"

#include <cstdint>
#include <cstdlib>

namespace {

game::StoryScreen* OpenStory() {
    engine::Log::SetEnabled(false);
    engine::Engine::Reset();
    engine::AppPaths::SetContentDirs({GAME_CONTENT_SOURCE, GAME_CONTENT_BUILD});
    engine::UISystem::Install();
    engine::UISystem::SetScreenSize(540, 960);
    game::FrameworkModule::RegisterComponents();
    game::StoryModule::RegisterComponents();
    engine::GameObject* root = engine::GameObject::Create("RootCanvas");
    root->AddComponent<engine::RectTransform>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1126, 2436});
    root->AddComponent<engine::Canvas>()->SetSortingLayerName("UI");
    game::StoryScreen* story = game::StoryScreen::CreateStoryScreen(root);
    story->Init(2, 1, true, nullptr);
    for (int i = 0; i < 200 && !story->IsOpened(); ++i) {
        engine::Engine::Step(1.0f / 30.0f);
    }
    if (!story->IsOpened()) {
        std::abort(); // the fixture itself is broken
    }
    return story;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so the screen is opened on the first input only; what one cell leaves on it is still
    // there for the next.
    static engine::Handle<game::StoryScreen> story(OpenStory());
    // With exceptions off, malformed text comes back as a discarded value, which is skipped below.
    const auto cell = game::StoryJson::Json::parse(data, data + size, nullptr, false);
    if (cell.is_discarded() || !story) {
        return 0;
    }
    story->SetScenario(cell);
    // Four steps of 0.25 seconds give the cell one simulated second.
    for (int i = 0; i < 4; ++i) {
        engine::Engine::Step(0.25f);
    }
    return 0;
}
