// The bot's good line through each shipped level, headless at 60 fixed frames a second: how many
// simulated seconds the whole game runs per wall second.
#include "app/Modules.h"
#include "app/Registration.h"
#include "app/autoplay/Autoplay.h"
#include "bench/support/OwnTempFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/helpers/FPSDisplay.h"
#include "framework/persistence/Persist.h"
#include "framework/states/GameStateManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace game_bench {
namespace {

using Orvane::GameStateManagement::GameStateManager;

// Target: sim_per_wall ≥ 5 for every level (the bot's own game and wall seconds of the attempt).
void BM_PlayLevel(benchmark::State& state) {
    int level = static_cast<int>(state.range(0));
    double game = 0, wall = 0;
    int won = 0, balls = 0;
    for (auto _ : state) {
        Orvane::Persistence::Persist::ResetForTests();
        GameStateManager::ResetStaticsForTests();
        Orvane::Helpers::FPSDisplay::ResetForTests();
        app::RegisterAllTypes();
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        auto prefs = bench_support::OwnTempFile("play.sqlite3");
        std::filesystem::remove(prefs);
        {
            engine::EngineConfig config;
            config.dataDir = SWARMBOWL_ASSETS_DIR;
            config.headless = true;
            config.seed = 1;
            engine::Engine engine(config);
            app::Options options;
            options.headless = true;
            options.prefsFile = prefs.string();
            options.analyticsFile = prefs.string() + ".analytics.jsonl";
            app::AddEngineModules(engine, options);
            // The level before is the highest won, so the game itself picks this one.
            if (level > 1) Orvane::Persistence::Persist::MaxFinishedLevel(level - 2);
            auto flow = app::autoplay::MakeFlow(engine, false);
            auto results = app::autoplay::Play(engine, *flow, 1, false, 1.0f / 60);
            const auto& r = results.front();
            game += r.gameSeconds;
            wall += r.wallSeconds;
            state.SetIterationTime(r.wallSeconds);
            won = r.won;
            balls = r.balls;
        }
        Orvane::Persistence::Persist::ResetForTests();
        GameStateManager::ResetStaticsForTests();
        std::filesystem::remove(prefs);
        std::filesystem::remove(prefs.string() + ".analytics.jsonl");
    }
    state.counters["sim_per_wall"] = wall > 0 ? game / wall : 0;
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
    state.counters["won"] = won;
    state.counters["balls"] = balls;
}
BENCHMARK(BM_PlayLevel)->DenseRange(1, 20)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
} // namespace game_bench
