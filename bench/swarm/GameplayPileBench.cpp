// The gameplay frame of a big swarm on its own, swarm pass on, with no baseline stepped beside it:
// the run to profile (perf record) when BM_GameFrame/N/1 is too slow, since there the bare
// scene's own Bullet step shares every symbol with the game's. The same frames as there: ten
// after the spawn of the whole swarm at its centre, then the measured hundred.
#include "bench/game/GameplayRun.h"
#include "bench/support/PoseHash.h"
#include "engine/physics/PhysicsModule.h"
#include "game/swarm/SwarmController.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace swarm_bench {
namespace {

using Clock = std::chrono::steady_clock;

// Every ball's place and turn after the run.
double PoseHashOf(const SwarmController& swarm) {
    bench_support::PoseHash hash;
    for (const auto& ref : swarm.Balls())
        if (const engine::Transform* t = ref.Get()) {
            engine::Vector3 p = t->position();
            engine::Quaternion q = t->rotation();
            for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) hash.Add(v);
        }
    return hash.Counter();
}

void BM_GameplayPile(benchmark::State& state) {
    game_bench::GameplayRun run;
    if (!run.LoadLevel()) {
        state.SkipWithError("the gameplay scene never came");
        return;
    }
    engine::PhysicsWorld& world = run.engine().GetModule<engine::PhysicsModule>().world();
    world.SetSwarmLayer(world.Layers().NameToLayer("Ball"));
    if (!run.StartLevel()) {
        state.SkipWithError("the gameplay scene did not start its level");
        return;
    }
    run.SetBalls(static_cast<int>(state.range(0)));
    // As BM_GameFrame: ten frames after the spawn, then the measured ones.
    for (int i = 0; i < 10; ++i) run.Frame();
    for (auto _ : state) {
        auto t0 = Clock::now();
        run.Frame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["balls"] = run.Swarm()->BallCount();
    // The same frames with the same results: the same number, run after run and change after change.
    state.counters["pose_hash"] = PoseHashOf(*run.Swarm());
}
BENCHMARK(BM_GameplayPile)->Arg(1000)->Arg(10000)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace swarm_bench
