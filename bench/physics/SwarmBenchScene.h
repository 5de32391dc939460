#pragma once
// The scene both physics benchmarks build, once in raw Bullet and once from engine objects, so
// that they do the same work: N balls in a block 16 wide on a ground box, moved by teleports
// (forward and sideways, velocity zeroed) through 10 trigger gates into 100 standing pins.
#include <cmath>

namespace swarm_bench {

inline constexpr float STEP = 0.02f;
inline constexpr int COLUMNS = 16;
inline constexpr float SPACING = 1.2f;      // between ball centres: neighbours do not touch
inline constexpr float BALL_RADIUS = 0.5f;
inline constexpr float FORWARD = 19.0f * STEP;  // the swarm's speed, per step
inline constexpr int GATES = 10;
inline constexpr int PIN_ROWS = 10, PIN_COLUMNS = 10;
inline constexpr float PIN_RADIUS = 0.3f, PIN_HEIGHT = 1.5f;
inline constexpr float HALF_WIDTH = 12.0f;
/// Steps each benchmark runs from the same start, so both see the same stretch of the scene.
inline constexpr int STEPS = 200;

// Layers of the benchmark (as in assets/project.json: balls skip the ground).
inline constexpr int LAYER_BALL = 8, LAYER_PINS = 9, LAYER_TRACK = 11, LAYER_TRIGGER = 13;

inline int Rows(int n) { return (n + COLUMNS - 1) / COLUMNS; }
inline float SwarmLength(int n) { return Rows(n) * SPACING; }

/// Start position of ball i (x, z); y is BALL_RADIUS.
inline void BallStart(int i, float& x, float& z) {
    x = -(COLUMNS - 1) * SPACING * 0.5f + static_cast<float>(i % COLUMNS) * SPACING;
    z = static_cast<float>(i / COLUMNS) * SPACING;
}

/// Centre z of gate g: spread evenly over the stretch the swarm covers in the run, so that every
/// ball crosses some gates and large swarms always have balls inside gates.
inline float GateZ(int n, int g) {
    float gap = (SwarmLength(n) + FORWARD * STEPS) / GATES;
    return gap * (static_cast<float>(g) + 0.5f);
}

/// Centre of pin p (x, z), standing just ahead of the swarm's front.
inline void PinPlace(int n, int p, float& x, float& z) {
    x = -9.0f + static_cast<float>(p % PIN_COLUMNS) * 2.0f;
    z = SwarmLength(n) + 4.0f + static_cast<float>(p / PIN_COLUMNS) * 2.0f;
}

/// Ground box centre z and length: under the swarm for the whole run.
inline float GroundLength(int n) { return SwarmLength(n) + FORWARD * STEPS + 60.0f; }
inline float GroundZ(int n) { return GroundLength(n) * 0.5f - 10.0f; }

/// Sideways move of step k: the swarm sways 3 units to either side.
inline float Sideways(int k) { return 3.0f * (std::sin(0.05f * (k + 1)) - std::sin(0.05f * k)); }

/// Keeps a ball on the track.
inline float ClampX(float x) { return x < -HALF_WIDTH + BALL_RADIUS ? -HALF_WIDTH + BALL_RADIUS : x > HALF_WIDTH - BALL_RADIUS ? HALF_WIDTH - BALL_RADIUS : x; }

} // namespace swarm_bench
