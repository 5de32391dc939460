// Frame time of a track with 1000 instanced balls drawn offscreen through the render module,
// against the same frame with drawing skipped (built and planned, then handed to the null
// renderer), measured in the same run.
#include "engine/core/CoreTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTypes.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>

using namespace engine;

namespace {

constexpr const char* TRACK = R"({"objects": [
  {"name": "Camera", "position": [0, 14, -16], "rotation": [32, 0, 0], "components": [{"type": "Camera"}]},
  {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
  {"name": "Track", "position": [0, 0, 100], "scale": [2, 1, 22], "components": [
    {"type": "MeshFilter", "mesh": "Plane"}, {"type": "MeshRenderer", "material": {"color": [0.9, 0.9, 0.93]}}]},
  {"name": "Ball", "position": [0, 0.5, 0], "components": [
    {"type": "MeshFilter", "mesh": "Sphere"}, {"type": "MeshRenderer", "material": {"color": [1, 0.55, 0.1], "smoothness": 0.6}}]}
]})";

void BM_TrackWithThousandBalls(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RegisterCoreTypes();
    RegisterRenderTypes();
    EngineConfig config;
    config.headless = false;
    Engine engine(config);
    WindowOptions o;
    o.width = 960;
    o.height = 540;
    o.vsync = false;
    RenderModule& module = engine.AddModule(RenderModule::Create(false, o));
    engine.sceneManager().LoadSceneFromText("Track", TRACK);
    GameObject& ball = *engine.sceneManager().FindObjectByName("Ball");
    for (int i = 1; i < 1000; ++i)
        engine.Instantiate(ball, {float(i % 25) * 0.8f - 9.6f, 0.5f, float(i / 25) * 0.8f}, Quaternion(1, 0, 0, 0));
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
    state.counters["draw_calls"] = module.renderer().Stats().drawCalls;
    state.counters["instances"] = module.renderer().Stats().instances;
}
BENCHMARK(BM_TrackWithThousandBalls)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
