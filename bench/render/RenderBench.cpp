// Frame time of the Showcase scene with 1000 instanced balls drawn offscreen through the render module,
// against the same frame with drawing skipped (built and planned, then handed to the null
// renderer), measured in the same run.
#include "app/Registration.h"
#include "app/sandbox/ShowcaseSwarm.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"
#include "engine/render/GlRenderer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>

using namespace engine;

namespace {

void BM_ShowcaseWithThousandBalls(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    app::RegisterAllTypes();
    EngineConfig config;
    config.dataDir = SWARMBOWL_ASSETS_DIR;
    config.headless = false;
    Engine engine(config);
    WindowOptions o;
    o.width = 960;
    o.height = 540;
    o.vsync = false;
    RenderModule& module = engine.AddModule(RenderModule::Create(false, o));
    // The scene's swarm, grown to a thousand once loaded and before its Start makes the balls.
    bool found = false;
    engine.sceneManager().sceneLoaded.push_back([&](Scene&, LoadSceneMode) {
        if (auto* swarm = engine.sceneManager().FindObjectOfType<app::ShowcaseSwarm>()) {
            swarm->count = 1000;
            found = true;
        }
    });
    engine.sceneManager().LoadScene("Showcase");
    engine.Step(1.0f / 60);
    if (!found) {
        state.SkipWithError("the Showcase scene has no ShowcaseSwarm");
        return;
    }
    NullRenderer skipped;

    using Clock = std::chrono::steady_clock;
    double drawn = 0, planned = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        module.DrawFrame(engine);
        // Wait for the GPU so the time covers the drawing, not just its submission.
        glFinish();
        auto t1 = Clock::now();
        skipped.Render(module.BuildFrame(engine));
        auto t2 = Clock::now();
        drawn += std::chrono::duration<double>(t1 - t0).count();
        planned += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = double(state.iterations());
    state.counters["drawn_ms"] = drawn / n * 1e3;
    state.counters["skipped_ms"] = planned / n * 1e3;
    state.counters["drawn/skipped"] = planned > 0 ? drawn / planned : 0;
    const RenderStats& stats = module.renderer().Stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["shadow_draw_calls"] = stats.shadowDrawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = double(stats.triangles);
    state.counters["shadow_triangles"] = double(stats.shadowTriangles);
    state.counters["all_triangles"] = double(stats.triangles + stats.shadowTriangles);
}
BENCHMARK(BM_ShowcaseWithThousandBalls)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
