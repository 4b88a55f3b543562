// Layout and headless drawing of a 200-element screen, per frame.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 100 rows of an image and a text each, in a masked vertical list.
engine::RectTransform* BuildScreen() {
    // The same size as the renderer of the draw benchmark, so the laid-out screen fills its
    // surface.
    engine::UISystem::SetScreenSize(540, 960);
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1126, 2000});
    root->AddComponent<engine::Canvas>();
    engine::RectTransform* list = engine::RectTransform::CreateObject("List", root);
    list->SetAnchorPreset(engine::AnchorPreset::StretchAll, true, true);
    list->GetGameObject()->AddComponent<engine::RectMask2D>();
    auto* group = list->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
    // The rows ask for 100 * 40 units plus 99 gaps of 4, 4396 in all. That is more than twice the
    // 2000 of the reference height, so the list overflows and the mask has rows to cut.
    group->spacing = 4;
    group->childForceExpandHeight = false;
    for (int i = 0; i < 100; ++i) {
        engine::RectTransform* row = engine::RectTransform::CreateObject("Row", list->GetGameObject());
        row->GetGameObject()->AddComponent<engine::LayoutElement>()->preferredHeight = 40;
        row->GetGameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.9f, 0.8f, 0.85f, 1));
        engine::RectTransform* label = engine::RectTransform::CreateObject("Label", row->GetGameObject());
        label->SetAnchorPreset(engine::AnchorPreset::StretchAll, true, true);
        auto* text = label->GetGameObject()->AddComponent<engine::Text>();
        text->SetFontSize(24);
        text->SetText("第 " + std::to_string(i + 1) + " 則訊息：今天也辛苦了");
    }
    // The layout benchmark resizes this list to force work; the draw benchmark needs only the
    // scene and ignores it.
    return list;
}

void BM_LayoutTwoHundredElements(benchmark::State& state) {
    engine::Engine::Reset();
    engine::RectTransform* list = BuildScreen();
    // Flips between 0 and 2, starting with 2, so the offset set in an iteration differs from the
    // one before. Setting an unchanged value might leave nothing to lay out.
    float inset = 0;
    for (auto _ : state) {
        // A resize each frame forces the whole list to lay out again.
        inset = inset == 0 ? 2.0f : 0.0f;
        list->SetOffsetMin({inset, 0});
        engine::UISystem::UpdateLayout();
    }
    // 100 rows and their 100 labels; the canvas and the list itself are not counted.
    state.SetItemsProcessed(state.iterations() * 200);
    engine::Engine::Reset();
}
BENCHMARK(BM_LayoutTwoHundredElements);

void BM_HeadlessDrawTwoHundredElements(benchmark::State& state) {
    engine::Engine::Reset();
    BuildScreen();
    // Laid out once before the timing starts: the loop below never updates the layout, so it
    // measures drawing alone.
    engine::UISystem::UpdateLayout();
    auto renderer = engine::HeadlessRenderer::Create(540, 960);
    for (auto _ : state) {
        engine::UISystem::Draw(*renderer, engine::Color::White());
    }
    state.SetItemsProcessed(state.iterations() * 200);
    // Released by hand because the local would otherwise live until the function returns, past the
    // engine reset on the next line.
    renderer.reset();
    engine::Engine::Reset();
}
BENCHMARK(BM_HeadlessDrawTwoHundredElements);

} // namespace
