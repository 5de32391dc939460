// Unloading a scene of many root objects against the same objects under one root: the baseline,
// since detaching from one parent at a time is the cheap path. The two should stay close.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace swarm_bench {
namespace {

void Unload(benchmark::State& state, bool underOneRoot) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        engine::EngineConfig config;
        config.dataDir = SWARMBOWL_ASSETS_DIR;
        auto engine = std::make_unique<engine::Engine>(config);
        engine::Scene& scene = engine->sceneManager().CreateScene("Bench");
        engine::Transform* parent = underOneRoot ? &scene.CreateObject("Root").transform() : nullptr;
        for (int i = 0; i < n; ++i) scene.CreateObject("Object", parent);
        state.ResumeTiming();
        engine->sceneManager().UnloadAll();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}

void BM_UnloadRoots(benchmark::State& state) { Unload(state, false); }
void BM_UnloadUnderOneRoot(benchmark::State& state) { Unload(state, true); }
BENCHMARK(BM_UnloadUnderOneRoot)->Arg(40000)->Arg(320000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnloadRoots)->Arg(40000)->Arg(320000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace swarm_bench
