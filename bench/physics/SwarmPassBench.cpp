// The swarm pass on its own ground: a physics world holding only a flat pile of balls on the
// swarm layer, pulled together each step as the game's cohesion pulls its swarm, so that the
// pile stays as packed as a big swarm's is. Bullet has no pairs of its own here, so the pass is
// most of the step (about 70 % in a profile of the 10,000-ball pile) where it is about half of a
// gameplay frame, and the rest of the game does not share its profile. "pose_hash" is a hash of
// every ball's place after the run: a change meant to keep the pass's arithmetic must keep it.
#include "bench/support/PoseHash.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace swarm_bench {
namespace {

constexpr int BALL_LAYER = 8;
constexpr float STEP = 0.02f;
// Steps before the measured ones, for the pile to settle out of its spawn.
constexpr int SETTLE = 10;

engine::CollisionLayers BallsOnly() {
    engine::CollisionLayers l;
    for (int a = 0; a < engine::LAYER_COUNT; ++a)
        for (int b = 0; b < engine::LAYER_COUNT; ++b) {
            l.SetCollides(a, b, false);
            l.SetTriggers(a, b, false);
        }
    l.SetCollides(BALL_LAYER, BALL_LAYER, true);
    return l;
}

void BM_SwarmPassPile(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::PhysicsWorld world(engine::PhysicsSettings{}, BallsOnly());
    world.SetSwarmLayer(BALL_LAYER);
    std::vector<engine::BodyId> balls;
    // A disc with room for about half the balls: a pile overlapping as a fresh big swarm does.
    const float radius = 0.5f * std::sqrt(static_cast<float>(n) / 2);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < n; ++i) {
        engine::BodyDesc d;
        d.kind = engine::BodyKind::Dynamic;
        d.layer = BALL_LAYER;
        float r = radius * std::sqrt(unit(random)), a = 6.2831853f * unit(random);
        d.position = {r * std::cos(a), 0.5f, r * std::sin(a)};
        d.useGravity = false;
        d.constraints = engine::FREEZE_POSITION_Y;
        engine::BodyId id = world.CreateBody(d);
        engine::ShapeDesc s;
        s.kind = engine::ShapeKind::Sphere;
        s.radius = 0.5f;
        world.AddPart(id, s, static_cast<std::uint64_t>(i + 1));
        balls.push_back(id);
    }
    // The step alone is timed: setting the velocities is the benchmark's, not the pass's.
    auto step = [&] {
        // Every ball heads for the centre at twice its distance a second.
        for (engine::BodyId b : balls) {
            engine::Vector3 to = -world.GetPosition(b);
            to.y = 0;
            world.SetLinearVelocity(b, to * 2.0f);
        }
        auto t0 = std::chrono::steady_clock::now();
        world.Step(STEP);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    for (int i = 0; i < SETTLE; ++i) step();
    double pairs = 0;
    for (auto _ : state) {
        state.SetIterationTime(step());
        pairs += static_cast<double>(world.SwarmPairCount());
    }
    state.counters["swarm_pairs"] = pairs / static_cast<double>(state.iterations());
    bench_support::PoseHash hash;
    for (engine::BodyId b : balls) {
        engine::Vector3 p = world.GetPosition(b);
        for (float v : {p.x, p.y, p.z}) hash.Add(v);
    }
    state.counters["pose_hash"] = hash.Counter();
}
BENCHMARK(BM_SwarmPassPile)->Arg(1000)->Arg(10000)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace swarm_bench
