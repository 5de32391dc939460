// Killing many tweens one by one, as a swarm's balls do when a gate takes thousands at once,
// against making them: "kill_vs_make" should stay about the same from 1,000 to 20,000 tweens.
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace swarm_bench {
namespace {

using Clock = std::chrono::steady_clock;

void BM_KillTweensOneByOne(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    float value = 0;
    double make = 0, kill = 0;
    std::vector<engine::Tween> tweens;
    tweens.reserve(n);
    for (auto _ : state) {
        engine::Tweens::Reset();
        engine::Tweens::SetCapacity(static_cast<int>(n), 1);
        tweens.clear();
        auto t0 = Clock::now();
        for (std::size_t i = 0; i < n; ++i)
            tweens.push_back(engine::Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1.f, 1));
        auto t1 = Clock::now();
        for (engine::Tween& t : tweens) t.Kill();
        auto t2 = Clock::now();
        make += std::chrono::duration<double>(t1 - t0).count();
        double s = std::chrono::duration<double>(t2 - t1).count();
        kill += s;
        state.SetIterationTime(s);
    }
    engine::Tweens::Reset();
    state.counters["kill_vs_make"] = kill / make;
}
BENCHMARK(BM_KillTweensOneByOne)->Arg(1000)->Arg(20000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace swarm_bench
