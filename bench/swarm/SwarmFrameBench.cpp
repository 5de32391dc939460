// The game's swarm against raw Bullet doing the same physics, measured in the same run: a whole
// engine frame of the gameplay scene next to the bare scene's step with the same packed swarm,
// the same moves and so the same contacts; and growing a fresh swarm to 1,000 balls next to
// Bullet adding 1,000 bodies at the same places.
#include "bench/physics/BareSwarmScene.h"
#include "bench/physics/SwarmBenchScene.h"
#include "bench/swarm/GameSwarmScene.h"
#include "game/swarm/SwarmController.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace swarm_bench {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

/// A frame of a 60 Hz display, milliseconds.
constexpr double BUDGET_60HZ_MS = 16.7;

// Targets: a frame costs at most 1.5 × the bare step at N = 1000 and 5000 ("vs_bare"); the
// frame's share of a 60 Hz display frame is "budget_60hz" (1 = the whole frame).
void BM_SwarmFrame(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    BareSwarmScene bare(n, BareSwarmScene::Layout::PACKED);
    GameSwarmScene game(n);
    for (int i = 0; i < packed::WARM_UP; ++i) {
        bare.StepSwarm();
        game.Frame();
    }
    double bareTime = 0, frameTime = 0, barePairs = 0, gamePairs = 0;
    for (auto _ : state) {
        // Alternate the two so that both see the same machine.
        auto t0 = Clock::now();
        bare.StepSwarm();
        bareTime += Seconds(t0);
        auto t1 = Clock::now();
        game.Frame();
        double s = Seconds(t1);
        frameTime += s;
        state.SetIterationTime(s);
        barePairs += bare.touching;
        gamePairs += game.TouchingPairs();
    }
    double steps = static_cast<double>(state.iterations());
    double frameMs = frameTime * 1000 / steps;
    state.counters["bare_ms"] = bareTime * 1000 / steps;
    state.counters["vs_bare"] = frameTime / bareTime;
    state.counters["budget_60hz"] = frameMs / BUDGET_60HZ_MS;
    // The same contacts: touching pairs per step in either scene.
    state.counters["pairs"] = gamePairs / steps;
    state.counters["bare_pairs"] = barePairs / steps;
    // Balls left at the end: the pins each took the balls that knocked them.
    state.counters["balls"] = game.swarm().BallCount();
    state.counters["bare_balls"] = bare.BallCount();
}
BENCHMARK(BM_SwarmFrame)
    ->Arg(100)->Arg(1000)->Arg(5000)
    ->Iterations(STEPS)->UseManualTime()->Unit(benchmark::kMillisecond);

// Target: growing a fresh swarm from 1 to 1,000 balls in one call costs at most 3 × Bullet adding
// 1,000 ball bodies at the places the swarm gave its balls ("vs_bare").
void BM_SetBallsAmount(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    double bareTime = 0, gameTime = 0;
    for (auto _ : state) {
        std::vector<packed::Place> places;
        {
            GameSwarmScene game(1);
            auto t0 = Clock::now();
            game.SetBallsAmount(n);
            double s = Seconds(t0);
            gameTime += s;
            state.SetIterationTime(s);
            places = game.BallPlaces(1);
        }
        BareSwarmScene bare(1, BareSwarmScene::Layout::PACKED);
        auto t1 = Clock::now();
        bare.AddBallsAt(places);
        bareTime += Seconds(t1);
    }
    state.counters["bare_ms"] = bareTime * 1000 / static_cast<double>(state.iterations());
    state.counters["vs_bare"] = gameTime / bareTime;
}
BENCHMARK(BM_SetBallsAmount)->Arg(1000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace swarm_bench
