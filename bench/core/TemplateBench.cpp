// Instantiating a 50-object template (an object tree held in memory, so the
// file read is not measured).
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIComponents.h"

#include <benchmark/benchmark.h>

namespace {

// The root and its 49 rows make the fifty objects that the item count below multiplies by, so a
// change to the loop bound must be matched there.
nlohmann::json FiftyObjects() {
    nlohmann::json root = {{"name", "Dialog"},
                           {"rect", {{"preset", "StretchAll"}}},
                           {"components", nlohmann::json::array({{{"type", "Image"}}})}};
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < 49; ++i) {
        // Rows are 36 high and step down by 40, so row 2 sits at y = -80 with a gap of 4 above it.
        // Even rows are images and odd ones texts.
        rows.push_back({{"name", "Row" + std::to_string(i)},
                        {"rect", {{"anchoredPosition", {0, -40 * i}}, {"sizeDelta", {500, 36}}}},
                        {"components", nlohmann::json::array(
                                           {{{"type", i % 2 ? "Text" : "Image"}, {"text", "列表項目"}}})}});
    }
    root["children"] = rows;
    return root;
}

void BM_InstantiateFiftyObjectTemplate(benchmark::State& state) {
    engine::Engine::Reset();
    engine::UIComponents::RegisterAll();
    const nlohmann::json tree = FiftyObjects();
    for (auto _ : state) {
        engine::GameObject* made = engine::Templates::InstantiateJson(tree, "bench");
        // Destroying inside the timed loop keeps trees from piling up between iterations; the
        // figure therefore covers creation and teardown together.
        engine::DestroyImmediate(made);
    }
    state.SetItemsProcessed(state.iterations() * 50);
    engine::Engine::Reset();
}
BENCHMARK(BM_InstantiateFiftyObjectTemplate);

} // namespace
