// Frame time of a track with 1000 instanced balls, drawn offscreen, against the same frame with
// drawing skipped (planned by the null renderer), measured in the same run.
#include "engine/render/GlRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <chrono>
#include <cstdlib>
#include <memory>

using namespace engine;

namespace {

struct TrackScene {
    Material track, ball, pin;
    FrameData frame;

    explicit TrackScene(const Vector2& size) {
        track.color = {0.92f, 0.92f, 0.95f, 1};
        ball.color = {1.0f, 0.55f, 0.1f, 1};
        ball.smoothness = 0.6f;
        frame.camera.pixelSize = size;
        frame.camera.position = {0, 14, -16};
        frame.camera.LookAt({0, 0, 14});
        frame.background.mode = Background::Mode::SkyGradient;
        const Mesh* plane = BuiltinMesh(PrimitiveType::Plane).get();
        const Mesh* sphere = BuiltinMesh(PrimitiveType::Sphere).get();
        const Mesh* pinMesh = BuiltinMesh(PrimitiveType::Pin).get();
        frame.items.push_back({plane, &track, glm::scale(glm::translate(Matrix4(1), {0, 0, 100}), {2, 1, 22})});
        for (int i = 0; i < 1000; ++i) {
            Vector3 p(float(i % 25) * 0.8f - 9.6f, 0.5f, float(i / 25) * 0.8f);
            frame.items.push_back({sphere, &ball, glm::translate(Matrix4(1), p)});
        }
        for (int i = 0; i < 10; ++i)
            frame.items.push_back({pinMesh, &pin, glm::scale(glm::translate(Matrix4(1), {float(i) * 2 - 9, 0, 45}), Vector3(2))});
    }
};

void BM_TrackWithThousandBalls(benchmark::State& state) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.width = 960;
    o.height = 540;
    o.vsync = false;
    Window window(o);
    GlRenderer gl;
    NullRenderer skipped;
    TrackScene scene(window.DrawableSize());
    using Clock = std::chrono::steady_clock;
    double drawn = 0, planned = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        gl.Render(scene.frame);
        // Wait for the GPU so the time covers the drawing, not just its submission.
        glFinish();
        auto t1 = Clock::now();
        skipped.Render(scene.frame);
        auto t2 = Clock::now();
        drawn += std::chrono::duration<double>(t1 - t0).count();
        planned += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = double(state.iterations());
    state.counters["drawn_ms"] = drawn / n * 1e3;
    state.counters["skipped_ms"] = planned / n * 1e3;
    state.counters["drawn/skipped"] = planned > 0 ? drawn / planned : 0;
    state.counters["draw_calls"] = gl.Stats().drawCalls;
}
BENCHMARK(BM_TrackWithThousandBalls)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
