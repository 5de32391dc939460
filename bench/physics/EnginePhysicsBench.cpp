// The engine's physics layer against raw Bullet doing the same work, measured in the same run:
// each step of the engine scene is timed next to a step of the bare scene, and the ratio printed.
#include "bench/physics/BareSwarmScene.h"
#include "bench/physics/EngineSwarmScene.h"
#include "bench/physics/SwarmBenchScene.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace swarm_bench {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Target: at most 1.3 × raw Bullet at N = 1000 and 5000 ("vs_bare").
void BM_EnginePhysicsStep(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    BareSwarmScene bare(n);
    EngineSwarmScene scene(n);
    g_heardContacts = 0;
    double bareTime = 0, engineTime = 0;
    for (auto _ : state) {
        // Alternate the two so that both see the same machine.
        auto t0 = Clock::now();
        bare.Step();
        bareTime += Seconds(t0);
        auto t1 = Clock::now();
        scene.Step();
        double s = Seconds(t1);
        engineTime += s;
        state.SetIterationTime(s);
    }
    state.counters["bare_ms"] = bareTime * 1000 / static_cast<double>(state.iterations());
    state.counters["vs_bare"] = engineTime / bareTime;
    state.counters["heard"] = static_cast<double>(g_heardContacts);
}
BENCHMARK(BM_EnginePhysicsStep)
    ->Arg(100)->Arg(1000)->Arg(5000)
    ->Iterations(STEPS)->UseManualTime()->Unit(benchmark::kMillisecond);

// Target: adding 1,000 bodies in one frame costs at most 3 × Bullet's own add ("vs_bare").
void BM_EngineAddBodies(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    BareSwarmScene bare(1000);
    EngineSwarmScene scene(1000);
    double bareTime = 0, engineTime = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        bare.AddBalls(n);
        bareTime += Seconds(t0);
        auto t1 = Clock::now();
        scene.AddBalls(n);
        double s = Seconds(t1);
        engineTime += s;
        state.SetIterationTime(s);
        bare.RemoveAddedBalls();
        scene.RemoveAddedBalls();
    }
    state.counters["bare_ms"] = bareTime * 1000 / static_cast<double>(state.iterations());
    state.counters["vs_bare"] = engineTime / bareTime;
}
BENCHMARK(BM_EngineAddBodies)->Arg(1000)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace swarm_bench
