// Raw Bullet doing the game's physics work: the baseline of the engine's physics layer.
#include "bench/physics/BareSwarmScene.h"
#include "bench/physics/SwarmBenchScene.h"

#include <benchmark/benchmark.h>

namespace swarm_bench {
namespace {

void BM_BarePhysicsStep(benchmark::State& state) {
    BareSwarmScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Step();
    state.counters["pairs"] = scene.touching;
    state.counters["overlaps"] = scene.overlaps;
}
BENCHMARK(BM_BarePhysicsStep)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(STEPS)->Unit(benchmark::kMillisecond);

// Bullet's floor for N bodies: N spheres resting on a ground box, awake, each touching only the
// ground. The 10,000-ball gameplay frame is held against this at 5,000.
void BM_BareRestingStep(benchmark::State& state) {
    BareSwarmScene scene(static_cast<int>(state.range(0)), BareSwarmScene::Layout::RESTING);
    for (auto _ : state) scene.Step();
    state.counters["pairs"] = scene.touching;
}
BENCHMARK(BM_BareRestingStep)->Arg(5000)->Iterations(STEPS)->Unit(benchmark::kMillisecond);

// Bullet's own cost of creating and adding 1,000 sphere bodies to a world that holds the scene.
void BM_BareAddBodies(benchmark::State& state) {
    BareSwarmScene scene(1000);
    for (auto _ : state) {
        scene.AddBalls(static_cast<int>(state.range(0)));
        state.PauseTiming();
        scene.RemoveAddedBalls();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareAddBodies)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace swarm_bench
