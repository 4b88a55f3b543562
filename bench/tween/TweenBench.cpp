// One frame's update of 1,000 running tweens, alone and inside a full engine
// frame with 1,000 objects that each have an Update component.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kCount = 1000;

// Gives the scaled and the unscaled delta the same value, as for a game running at normal speed.
engine::FrameTime Frame(float dt) {
    engine::FrameTime time;
    time.deltaTime = dt;
    time.unscaledDeltaTime = dt;
    return time;
}

// The owner of every measured tween: owners are checked each frame, as in the game.
const engine::Lifetime& BenchOwner() {
    // Static, so it outlives the tweens of each benchmark, including those placed in the default
    // manager.
    static const engine::Lifetime owner;
    return owner;
}

// Endless yoyo tweens, so every measured frame moves all of them.
void StartTweens(engine::TweenManager& manager, std::vector<float>& values) {
    for (int i = 0; i < kCount; ++i) {
        float* value = &values[i];
        manager
            .To<float>(
                engine::Owner(BenchOwner().Token(), value), [value] { return *value; },
                [value](const float& v) { *value = v; }, 1.0f, 0.5f + 0.001f * i)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void BM_ThousandTweensOneFrame(benchmark::State& state) {
    engine::TweenManager manager;
    std::vector<float> values(kCount, 0.0f);
    StartTweens(manager, values);
    for (auto _ : state) {
        manager.Update(Frame(1.0f / 60.0f));
        // Makes the compiler treat the array as used, so the writes to it cannot be dropped.
        benchmark::DoNotOptimize(values.data());
    }
    // One item is one tween in one frame, so the reported rate is tweens per second.
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ThousandTweensOneFrame);

void BM_ThousandTweenSequencesOneFrame(benchmark::State& state) {
    engine::TweenManager manager;
    std::vector<float> values(kCount, 0.0f);
    // Each sequence goes up in 0.3 s, waits 0.1 s, runs a callback and goes back in 0.3 s: one
    // loop lasts 0.7 s, or 42 frames at 60 per second. The callback adds zero, so it costs a call
    // but leaves the value alone. No owner is given here, unlike in StartTweens.
    for (int i = 0; i < kCount; ++i) {
        float* value = &values[i];
        auto seq = manager.CreateSequence(engine::Owner::None());
        seq.Append(manager.To<float>(
                       engine::Owner::None(), [value] { return *value; },
                       [value](const float& v) { *value = v; }, 1.0f, 0.3f))
            .AppendInterval(0.1f)
            .AppendCallback([value] { *value += 0.0f; })
            .Append(manager.To<float>(
                engine::Owner::None(), [value] { return *value; }, [value](const float& v) { *value = v; },
                0.0f, 0.3f));
        seq.SetLoops(-1);
    }
    for (auto _ : state) {
        manager.Update(Frame(1.0f / 60.0f));
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ThousandTweenSequencesOneFrame);

// Does next to no work in Update, so the measurement shows the cost of calling a thousand
// components rather than what they do.
class Spinner : public engine::Component {
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += 1.0f; }
};

void BM_EngineFrameThousandObjectsAndTweens(benchmark::State& state) {
    engine::Engine::Reset();
    std::vector<float> values(kCount, 0.0f);
    for (int i = 0; i < kCount; ++i)
        engine::GameObject::Create("Object")->AddComponent<Spinner>();
    // Step takes no manager, so the tweens go into the default one instead of a local one as in
    // the benchmarks above.
    StartTweens(engine::TweenManager::Default(), values);
    engine::Engine::Step(1.0f / 60.0f); // Start runs on the first frame
    for (auto _ : state) {
        engine::Engine::Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    // Runs while values still exists, since the tweens started above point into it.
    engine::Engine::Reset();
}
BENCHMARK(BM_EngineFrameThousandObjectsAndTweens);

} // namespace
