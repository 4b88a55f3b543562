// One engine frame over 1,000 objects with an Update component, and over
// 1,000 running stepwise tasks.
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kCount = 1000;

// Sets a new angle on every update, so the transform is written each frame and not just visited.
struct Spinner : engine::Component {
    float angle = 0;
    void Update() override {
        angle += 1.0f;
        GetTransform().SetLocalRotation(angle);
    }
};

// Never ends by itself. The 0.01 s wait is shorter than a 1/60 s step (about 0.0167 s), so each
// task should be due again at the next step. The counter must outlive the coroutine.
engine::Coroutine Ticker(int* counter) {
    for (;;) {
        ++*counter;
        co_yield engine::WaitForSeconds(0.01);
    }
}

void BM_FrameWithThousandObjects(benchmark::State& state) {
    engine::Engine::Reset();
    for (int i = 0; i < kCount; ++i) {
        engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
    }
    for (auto _ : state) {
        engine::Engine::Step(1.0f / 60.0f);
    }
    // Counts one item per object per frame, so the reported rate is object updates per second.
    state.SetItemsProcessed(state.iterations() * kCount);
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameWithThousandObjects);

void BM_FrameWithThousandTasks(benchmark::State& state) {
    engine::Engine::Reset();
    int counter = 0;
    auto* host = engine::GameObject::Create("Host")->AddComponent<Spinner>();
    for (int i = 0; i < kCount; ++i) {
        host->StartCoroutine(Ticker(&counter));
    }
    for (auto _ : state) {
        engine::Engine::Step(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kCount);
    // The tasks hold a pointer to the local counter, so they have to be cleared before this
    // function returns.
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameWithThousandTasks);

} // namespace
