#pragma once
// The scene both physics benchmarks build, once in raw Bullet and once from engine objects, so
// that they do the same work: N balls in a block 16 wide on a ground box, moved by teleports
// (forward and sideways, velocity zeroed) through 10 trigger gates into 100 standing pins.
// The packed variant at the end is the game's own swarm shape, for the swarm benchmarks.
#include <algorithm>
#include <cmath>
#include <vector>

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

// ---- The packed swarm -----------------------------------------------------------------------
// The swarm as the game's cohesion packs it: touching balls in a disc round the centre,
// flattened between the side walls once it is wider than the track. It is moved as the game
// moves it (SwarmMovementController with the Ball template): each step every ball is pulled
// towards the centre for that step only (velocity cleared first), moved forward by the swarm's
// speed and sideways by the drag, and rolled by the way it went; through pairs of trigger gates
// into two rows of pins, between two side walls. Gates and pins have the sizes of the game's
// "GatePair" and "Pin" templates; a pin a ball touches first is knocked (it leaves the balls'
// layers and flies up) and takes that ball out of the swarm.
namespace packed {

inline constexpr float TRACK_HALF_WIDTH = 10.0f;  // inner faces of the side walls
inline constexpr float ROW = 0.8660254f;          // between rows of touching balls (√3 / 2)
inline constexpr int LAYER_PINS_BROKEN = 10, LAYER_OBSTACLE = 12;
/// A gate of a pair: its trigger box's half size and centre (x = ±GATE_X, y = GATE_Y).
inline constexpr float GATE_HALF_X = 4.8f, GATE_HALF_Y = 2.0f, GATE_HALF_Z = 0.5f, GATE_X = 5.0f, GATE_Y = 2.0f;
/// Pins: rows of PIN_COLUMNS; a capsule standing on the track, centre PIN_CENTRE above it.
inline constexpr int PINS = 20;
inline constexpr float PIN_CAPSULE_RADIUS = 0.26f, PIN_CAPSULE_HEIGHT = 1.6f, PIN_CENTRE = 0.8f;
inline constexpr float PIN_MASS = 0.6f, PIN_DRAG = 0.2f, PIN_ANGULAR_DRAG = 0.5f;
/// What a knocked pin is given for one step: an upward acceleration and a spin.
inline constexpr float PIN_KNOCK = 500.0f, PIN_SPIN = 250.0f;
/// Steps run before the measured ones, so contacts and pin hits are under way.
inline constexpr int WARM_UP = 30;
inline constexpr float SCREEN_WIDTH = 1080, SCREEN_HEIGHT = 1920;
/// The movement controller's defaults.
inline constexpr float COHESION = 0.1f, INPUT_MULTIPLIER = 560;

struct Point {
    float x, z;
};
/// Where a ball is and the radius its collider has there.
struct Place {
    float x, y, z;
    float radius = BALL_RADIUS;
};

/// The n points of a hexagonal lattice of touching balls nearest the origin that fit between the
/// walls; the order (nearest first) is the order balls are given them.
inline std::vector<Point> Start(int n) {
    std::vector<Point> all;
    int rows = n / 18 + 8;
    for (int j = -rows; j <= rows; ++j) {
        float shift = (j & 1) ? 0.5f : 0.0f;
        for (int i = -12; i <= 12; ++i) {
            float x = static_cast<float>(i) + shift;
            if (std::abs(x) > TRACK_HALF_WIDTH - BALL_RADIUS) continue;
            all.push_back({x, static_cast<float>(j) * ROW});
        }
    }
    std::stable_sort(all.begin(), all.end(),
                     [](Point a, Point b) { return a.x * a.x + a.z * a.z < b.x * b.x + b.z * b.z; });
    all.resize(static_cast<std::size_t>(n));
    return all;
}

/// Farthest z of the start; the swarm is symmetric about z = 0.
inline float Reach(int n) {
    float r = 0;
    for (Point p : Start(n)) r = std::max(r, std::abs(p.z));
    return r;
}

/// Distance the swarm covers in the warm-up and the measured steps.
inline float Travel() { return FORWARD * static_cast<float>(WARM_UP + STEPS); }

/// Centre z of gate pair g: spread evenly from the swarm's back to where its front ends up.
inline float GateZ(float reach, int g) {
    float gap = (2 * reach + Travel()) / GATES;
    return -reach + gap * (static_cast<float>(g) + 0.5f);
}

/// Foot of pin p (x, z), standing just ahead of the swarm's front.
inline void PinPlace(float reach, int p, float& x, float& z) {
    x = -9.0f + static_cast<float>(p % PIN_COLUMNS) * 2.0f;
    z = reach + 4.0f + static_cast<float>(p / PIN_COLUMNS) * 2.0f;
}

/// Ground and side walls: centre z and length, under the swarm for the whole run.
inline float TrackLength(float reach) { return 2 * reach + Travel() + 60.0f; }
inline float TrackZ(float reach) { return -reach - 10.0f + TrackLength(reach) * 0.5f; }

/// Pointer x in pixels in drag frame k: a drag that sways the swarm 3 units to either side.
inline float DragX(int k) {
    // Sideways units per step = drag value × multiplier = STEP × Δx / width × multiplier.
    constexpr float pixelsPerUnit = SCREEN_WIDTH / (STEP * INPUT_MULTIPLIER);
    return SCREEN_WIDTH * 0.5f + 3.0f * pixelsPerUnit * std::sin(0.05f * static_cast<float>(k));
}

/// The input manager's drag value of frame k (0 in the frame of the press).
inline float DragValue(int k) { return k <= 0 ? 0.0f : STEP * (DragX(k) - DragX(k - 1)) / SCREEN_WIDTH; }

} // namespace packed

} // namespace swarm_bench
