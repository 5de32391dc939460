// The whole game measured against raw Bullet in the same run: a frame of the gameplay scene with a
// shipped level next to the packed bare-Bullet scene of the same swarm size; the load of a level
// next to one gameplay frame; the memory a ball holds; a rendered gameplay frame.
#include "bench/game/GameplayRun.h"
#include "bench/physics/BareSwarmScene.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderModule.h"
#include "game/swarm/SwarmController.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace game_bench {
namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

constexpr int WARM_UP = 10;
constexpr int FRAMES = 100;

/// A level loaded, started and its swarm set to `balls`, warmed up: nullptr, or what failed.
/// With `pass`, the balls' pairs with each other go to the swarm pass from the level's load on.
const char* Prepare(GameplayRun& run, int balls, bool pass) {
    if (!run.LoadLevel()) return "the gameplay scene never came";
    engine::PhysicsWorld& world = run.engine().GetModule<engine::PhysicsModule>().world();
    world.SetSwarmLayer(pass ? world.Layers().NameToLayer("Ball") : -1);
    if (!run.StartLevel()) return "the gameplay scene did not start its level";
    run.SetBalls(balls);
    for (int i = 0; i < WARM_UP; ++i) run.Frame();
    return nullptr;
}

/// Prepare, with a failure reported as the benchmark's error.
bool Ready(GameplayRun& run, benchmark::State& state, int balls, bool pass = false) {
    const char* failed = Prepare(run, balls, pass);
    if (failed) state.SkipWithError(failed);
    return !failed;
}

// Target: vs_bare ≤ 1.5, a whole gameplay frame against the bare scene's step of the same N. The
// second argument 1 hands the balls' pairs with each other to the swarm pass ("swarmPairs": "Ball"), 0
// leaves them to Bullet; the moonshot: /10000/1 ≤ 1.0 × BM_BarePhysicsStep/5000 in the same run.
void BM_GameFrame(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    swarm_bench::BareSwarmScene bare(n, swarm_bench::BareSwarmScene::Layout::PACKED);
    GameplayRun run;
    if (!Ready(run, state, n, state.range(1) != 0)) return;
    engine::PhysicsWorld& world = run.engine().GetModule<engine::PhysicsModule>().world();
    for (int i = 0; i < WARM_UP; ++i) bare.StepSwarm();
    double bareTime = 0, frameTime = 0, pairs = 0, barePairs = 0, swarmPairs = 0;
    for (auto _ : state) {
        // Alternated, so that both see the same machine.
        auto t0 = Clock::now();
        bare.StepSwarm();
        bareTime += Seconds(t0);
        auto t1 = Clock::now();
        run.Frame();
        double s = Seconds(t1);
        frameTime += s;
        state.SetIterationTime(s);
        pairs += static_cast<double>(world.TouchingPairCount());
        swarmPairs += static_cast<double>(world.SwarmPairCount());
        barePairs += bare.touching;
    }
    double steps = static_cast<double>(state.iterations());
    // The same work: touching pairs per step in either scene.
    state.counters["pairs"] = pairs / steps;
    state.counters["bare_pairs"] = barePairs / steps;
    // The pass's own pairs (balls near enough to touch): how tightly the swarm is packed.
    state.counters["swarm_pairs"] = swarmPairs / steps;
    state.counters["bare_ms"] = bareTime * 1000 / steps;
    state.counters["vs_bare"] = frameTime / bareTime;
    state.counters["balls"] = run.Swarm()->BallCount();
    state.counters["bare_balls"] = bare.BallCount();
}
BENCHMARK(BM_GameFrame)
    ->Args({100, 0})->Args({1000, 0})->Args({5000, 0})->Args({100, 1})->Args({1000, 1})->Args({5000, 1})->Args({10000, 1})
    ->Iterations(FRAMES)->UseManualTime()->Unit(benchmark::kMillisecond);

// A multiplying gate's growth: the swarm set from 100 to N balls at once, as a gate does, and the
// frames of the balls' 0.4 s pop-in (their colliders grow every step) against the same number of
// frames right after it ("vs_after"). Each ball's growth wakes what is round it; a wake per ball
// that costs the whole swarm made these frames quadratic in N.
void BM_SwarmGrowth(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    constexpr int POP_IN_FRAMES = 24;
    double growing = 0, after = 0;
    for (auto _ : state) {
        GameplayRun run;
        if (!Ready(run, state, 100, true)) return;
        run.Swarm()->SetBallsAmount(n);
        auto t0 = Clock::now();
        for (int i = 0; i < POP_IN_FRAMES; ++i) run.Frame();
        double s = Seconds(t0);
        growing += s;
        state.SetIterationTime(s / POP_IN_FRAMES);
        auto t1 = Clock::now();
        for (int i = 0; i < POP_IN_FRAMES; ++i) run.Frame();
        after += Seconds(t1);
    }
    state.counters["vs_after"] = growing / after;
}
BENCHMARK(BM_SwarmGrowth)->Arg(1000)->Arg(4000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Target: Entry to the first gameplay frame with level 1 in, ≤ 10 × one gameplay frame of 100 balls
// measured after it in the same run ("vs_frame100"). The time is the first load of a run, with
// the level's template read from its file; "warm_ms" and "warm_vs_frame100" are a reload in the
// same run (a restart), with the template already parsed.
void BM_LevelLoad(benchmark::State& state) {
    double loadTime = 0, warmTime = 0, frameTime = 0;
    int frames = 0;
    for (auto _ : state) {
        GameplayRun run;
        auto t0 = Clock::now();
        bool loaded = run.LoadLevel();
        double s = Seconds(t0);
        auto t1 = Clock::now();
        loaded = loaded && run.LoadLevel();
        warmTime += Seconds(t1);
        if (!loaded) {
            state.SkipWithError("the gameplay scene never came");
            return;
        }
        loadTime += s;
        state.SetIterationTime(s);
        if (!run.StartLevel()) {
            state.SkipWithError("the level did not start");
            return;
        }
        run.SetBalls(100);
        for (int i = 0; i < WARM_UP; ++i) run.Frame();
        auto t2 = Clock::now();
        for (int i = 0; i < 20; ++i) run.Frame();
        frameTime += Seconds(t2);
        frames += 20;
    }
    double loads = static_cast<double>(state.iterations());
    double frame = frameTime / frames;
    state.counters["frame100_ms"] = frame * 1000;
    state.counters["vs_frame100"] = (loadTime / loads) / frame;
    state.counters["warm_ms"] = warmTime / loads * 1000;
    state.counters["warm_vs_frame100"] = (warmTime / loads) / frame;
}
BENCHMARK(BM_LevelLoad)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Target: bytes_per_ball ≤ 4096: the heap SetBallsAmount(1000) leaves held, Bullet's bodies built
// into its world included, per ball it added; next to Bullet alone adding the bodies
// ("bare_bytes_per_ball"). "step_bytes_per_ball" adds what the first step after it holds (the
// contacts of the new balls, which appear all at once round the swarm). Second argument 1: the
// balls' pairs with each other in the swarm pass.
void BM_BallMemory(benchmark::State& state) {
    double perBall = 0, afterStep = 0;
    for (auto _ : state) {
        GameplayRun run;
        if (!Ready(run, state, 1, state.range(0) != 0)) return;
        int before = run.Swarm()->BallCount();
        engine::PhysicsWorld& world = run.engine().GetModule<engine::PhysicsModule>().world();
        malloc_trim(0);
        double held = static_cast<double>(mallinfo2().uordblks);
        auto t0 = Clock::now();
        run.SetBalls(1000);
        run.engine().GetModule<engine::PhysicsModule>().Flush();
        // A query builds every new body into Bullet's world, as the next step would.
        std::vector<engine::PartId> none;
        world.OverlapSphere({0, -1000, 0}, 0.1f, 0, none);
        state.SetIterationTime(Seconds(t0));
        double added = 1000 - before;
        perBall = (static_cast<double>(mallinfo2().uordblks) - held) / added;
        run.Frame();
        afterStep = (static_cast<double>(mallinfo2().uordblks) - held) / added;
    }
    state.counters["bytes_per_ball"] = perBall;
    state.counters["step_bytes_per_ball"] = afterStep;
    swarm_bench::BareSwarmScene bare(1, swarm_bench::BareSwarmScene::Layout::PACKED);
    double held = static_cast<double>(mallinfo2().uordblks);
    bare.AddBalls(1000);
    state.counters["bare_bytes_per_ball"] = (static_cast<double>(mallinfo2().uordblks) - held) / 1000;
}
BENCHMARK(BM_BallMemory)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

/// One rendered frame of a scene: its times and what the renderer counted.
struct RenderedFrame {
    bool ok = false;
    double drawn = 0, submitted = 0, built = 0;
    double drawCalls = 0, instances = 0, triangles = 0, balls = 0;
};

/// A gameplay scene of `balls` drawn in a window of a process of its own, one frame per request, so
/// that two scenes (one engine each) can take turns frame by frame on the same core.
class RenderedScene {
public:
    explicit RenderedScene(int balls) {
        int ask[2], answer[2];
        if (pipe(ask) != 0 || pipe(answer) != 0) return;
        std::fflush(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            close(ask[1]);
            close(answer[0]);
            Serve(balls, ask[0], answer[1]);
        }
        close(ask[0]);
        close(answer[1]);
        ask_ = ask[1];
        answer_ = answer[0];
        ready_ = Read().ok;
    }
    ~RenderedScene() {
        if (pid_ <= 0) return;
        close(ask_);  // the scene's process ends when its requests do
        close(answer_);
        waitpid(pid_, nullptr, 0);
    }
    RenderedScene(const RenderedScene&) = delete;
    RenderedScene& operator=(const RenderedScene&) = delete;

    /// True once the scene's level runs with its swarm.
    bool ready() const { return ready_; }
    /// Draws one frame and builds the next; ok false when the scene's process is gone.
    RenderedFrame Frame() {
        char go = 'f';
        if (write(ask_, &go, 1) != 1) return {};
        return Read();
    }

private:
    RenderedFrame Read() {
        RenderedFrame f;
        if (read(answer_, &f, sizeof f) != static_cast<ssize_t>(sizeof f)) return {};
        return f;
    }

    // In the scene's own process: the game's frame as BM_RenderGameplay has always timed it, the
    // build right after the drawing it follows (with software GL the drawing leaves the caches
    // cold, as a frame does).
    [[noreturn]] static void Serve(int balls, int ask, int answer) {
        Run(balls, ask, answer);  // with a store of its own, named by its process
        std::_Exit(0);  // not back into the benchmark runner, which belongs to the parent
    }
    static void Run(int balls, int ask, int answer) {
        RenderedFrame f;
        GameplayRun run(true);
        f.ok = Prepare(run, balls, false) == nullptr;  // the balls' pairs with each other in Bullet
        if (write(answer, &f, sizeof f) != static_cast<ssize_t>(sizeof f) || !f.ok) return;
        engine::RenderModule& module = run.engine().GetModule<engine::RenderModule>();
        engine::NullRenderer skipped;
        char go;
        while (read(ask, &go, 1) == 1) {
            auto t0 = Clock::now();
            module.DrawFrame(run.engine());
            f.submitted = Seconds(t0);
            glFinish();
            f.drawn = Seconds(t0);
            auto t1 = Clock::now();
            skipped.Render(module.BuildFrame(run.engine()));
            f.built = Seconds(t1);
            const engine::RenderStats& stats = module.renderer().Stats();
            f.drawCalls = stats.drawCalls + stats.shadowDrawCalls + stats.particleDrawCalls;
            f.instances = stats.instances;
            f.triangles = double(stats.triangles + stats.shadowTriangles);
            f.balls = run.Swarm()->BallCount();
            if (write(answer, &f, sizeof f) != static_cast<ssize_t>(sizeof f)) return;
        }
    }
    pid_t pid_ = -1;
    int ask_ = -1, answer_ = -1;
    bool ready_ = false;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Targets at 1000: draw calls ≤ 60 and triangles ≤ 400,000 (main and shadow pass); the CPU side
// (build_ms: building, culling and planning the frame, handed to the null renderer; submit_ms:
// DrawFrame without waiting for the GPU, so with the instance upload) ≤ 2 × the same at 100:
// "ratio", build_ms against base_build_ms, the scene of 100 balls. Both scenes run at once, each
// in a process of its own on the same core, and take turns frame by frame, so that both see the
// same machine; the times are medians over the frames, as a neighbour's burst hits a few frames
// hard and a mean swings with it. /100 against itself shows how far the ratio wanders.
void BM_RenderGameplay(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The second scene's process holds copies of the first one's pipes, so it has to end first:
    // declared in this order, it does.
    RenderedScene base(100);
    RenderedScene scene(static_cast<int>(state.range(0)));
    if (!base.ready() || !scene.ready()) {
        state.SkipWithError("a gameplay scene did not start its level");
        return;
    }
    std::vector<double> built, baseBuilt, submitted, drawn;
    RenderedFrame last;
    bool baseFirst = true;
    for (auto _ : state) {
        // Which scene goes first alternates as well: each sees the other's drawing before it as often.
        RenderedFrame b, f;
        if (baseFirst) {
            b = base.Frame();
            f = scene.Frame();
        } else {
            f = scene.Frame();
            b = base.Frame();
        }
        baseFirst = !baseFirst;
        if (!b.ok || !f.ok) {
            state.SkipWithError("a gameplay scene's process ended");
            return;
        }
        state.SetIterationTime(f.drawn);
        built.push_back(f.built);
        baseBuilt.push_back(b.built);
        submitted.push_back(f.submitted);
        drawn.push_back(f.drawn);
        last = f;
    }
    state.counters["build_ms"] = Median(built) * 1000;
    state.counters["base_build_ms"] = Median(baseBuilt) * 1000;
    state.counters["ratio"] = Median(built) / Median(baseBuilt);
    state.counters["submit_ms"] = Median(submitted) * 1000;
    state.counters["drawn_ms"] = Median(drawn) * 1000;
    state.counters["draw_calls"] = last.drawCalls;
    state.counters["instances"] = last.instances;
    state.counters["triangles"] = last.triangles;
    state.counters["balls"] = last.balls;
}
BENCHMARK(BM_RenderGameplay)->Arg(1000)->Arg(100)->Iterations(FRAMES)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace game_bench
