// One headless frame of the demo screen (the desktop program's own setup,
// `--headless --demo`): with nothing changing, and with one tween running.
#include "app/AppOptions.h"
#include "app/DesktopApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITweens.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// Returns null when Init fails, which each benchmark turns into a skip. The caller owns the
// program and has to keep it alive for its whole measuring loop. All benchmarks here use the same
// data folder under the system's temporary directory.
std::unique_ptr<app::DesktopApp> OpenDemo() {
    app::AppOptions options;
    options.headless = true;
    options.demo = true;
    options.dataDir = (std::filesystem::temp_directory_path() / "bench_demo_frame").string();
    auto desktop = std::make_unique<app::DesktopApp>(options);
    if (!desktop->Init()) {
        return nullptr;
    }
    // Ten steps of 1/60 s, about 0.17 s of game time, keep this one-off work out of the measured
    // loops.
    for (int i = 0; i < 10; ++i) {
        engine::Engine::Step(1.0f / 60.0f); // scene load, Starts, first layouts
    }
    return desktop;
}

void BM_DemoFrameUnchanging(benchmark::State& state) {
    auto desktop = OpenDemo();
    if (!desktop) {
        state.SkipWithError("the demo did not start");
        return;
    }
    for (auto _ : state) {
        engine::Engine::Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_DemoFrameUnchanging)->Unit(benchmark::kMicrosecond);

void BM_DemoFrameOneTween(benchmark::State& state) {
    auto desktop = OpenDemo();
    // The lookup does not go through desktop, so one check below can cover both a failed start and
    // a missing panel or image.
    engine::GameObject* panel = engine::GameObject::FindByName("DemoScreen(Clone)/Panel");
    engine::Image* image = panel ? panel->GetComponent<engine::Image>() : nullptr;
    if (!desktop || !image) {
        state.SkipWithError("the demo or its panel is missing");
        return;
    }
    // The loop count of -1 never runs out and Yoyo sends the alpha back and forth, so the tween is
    // still changing the image however many iterations the benchmark takes.
    engine::TweenAlpha(image, 0.2f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    for (auto _ : state) {
        engine::Engine::Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_DemoFrameOneTween)->Unit(benchmark::kMicrosecond);

// What a window pays for a frame that changed: the draw order alone, and a
// whole software draw of the screen.
void BM_DemoDrawList(benchmark::State& state) {
    auto desktop = OpenDemo();
    if (!desktop) {
        state.SkipWithError("the demo did not start");
        return;
    }
    // No Step runs inside this loop, so the scene stays as OpenDemo left it and only building the
    // list is timed. DoNotOptimize keeps the compiler from dropping the unused result.
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::UISystem::BuildDrawList());
    }
}
BENCHMARK(BM_DemoDrawList)->Unit(benchmark::kMicrosecond);

void BM_DemoSoftwareDraw(benchmark::State& state) {
    auto desktop = OpenDemo();
    auto renderer = engine::HeadlessRenderer::Create(540, 960);
    if (!desktop || !renderer) {
        state.SkipWithError("the demo did not start");
        return;
    }
    // Again without Step: the same settled screen is drawn over and over into one 540 by 960
    // renderer, whose creation stays outside the timing.
    for (auto _ : state) {
        engine::UISystem::Draw(*renderer, engine::Color::White());
    }
    // Releases the renderer while desktop is still alive.
    renderer.reset();
}
BENCHMARK(BM_DemoSoftwareDraw)->Unit(benchmark::kMicrosecond);

} // namespace
