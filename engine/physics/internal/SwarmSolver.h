#pragma once
// Private to engine/physics: the swarm solver. One layer of equal spheres (a swarm's balls) lives
// here instead of in Bullet: centres, velocities and flags in flat arrays, a uniform grid over the
// x-z plane rebuilt every step, and a position-based solve of the spheres' contacts with each other
// and with the shapes Bullet holds still, together. Everything else stays in Bullet and meets the
// spheres through obstacles (SwarmObstacles.cpp): walls and moving obstacles push them, they push
// dynamic bodies with equal and opposite impulses, and triggers find them from the grid.
#include "engine/core/Math.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

/// The hot part of a sphere, read by every pair test: its centre and inverse mass.
struct SwarmCentre {
    float x, y, z;
    float invMass;
};

/// A shape of Bullet's world near the swarm, in world space.
struct SwarmObstacle {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule, Cylinder, Convex };
    Kind kind = Kind::Box;
    /// Reports overlaps and pushes nothing.
    bool trigger = false;
    /// 0 for a body Bullet holds still during the solve (static or kinematic): it holds the spheres.
    float invMass = 0;
    Vector3 centre{0};
    /// The shape's own axes in the world; a capsule or cylinder runs along axis[1].
    Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    /// Box: half extents. Sphere: radius in x. Capsule, cylinder: radius in x, half length in y.
    Vector3 half{0};
    /// World bounds.
    Vector3 lo{0}, hi{0};
    std::uint32_t body = 0, part = 0;  ///< slots in the world's records
    /// Convex: the Bullet shape and its pose, for GJK (SwarmObstacles.cpp).
    const void* shape = nullptr;
    int child = -1;
};

/// A sphere near an obstacle: the plane it keeps to through the solve (n·p ≥ c for its centre p,
/// taken from where the sphere began the step) and how it gets back onto it along the axes it may
/// move along (p += g × shortfall).
struct SwarmNear {
    std::uint32_t sphere, obstacle;
    Vector3 n{0, 1, 0};
    float c = 0;
    Vector3 g{0};
};

/// A contact of a sphere with an obstacle after the solve, for the world's contact events.
struct SwarmTouch {
    std::uint32_t sphere, obstacle;
    Vector3 point{0};
    Vector3 normal{0, 1, 0};  ///< from the obstacle towards the sphere
    float separation = 0;     ///< negative while they overlap
};

/// The swarm's spheres and the solver's buffers, reused from step to step.
class SwarmSolver {
public:
    /// Sphere flags: the axes it may move along, and whether gravity pulls it.
    static constexpr std::uint8_t FREE_X = 1, FREE_Y = 2, FREE_Z = 4, GRAVITY = 8;

    /// Adds a sphere for body slot `slot` (its one part `part`); returns its place.
    std::uint32_t Add(std::uint32_t slot, std::uint32_t part, const Vector3& centre, float radius);
    /// Removes the sphere at `place`, moving the last one into it; returns the slot of the body
    /// moved (0 when none moved).
    std::uint32_t Remove(std::uint32_t place);
    std::size_t Count() const { return slot.size(); }

    /// One step of `dt`: gravity, drag and velocities move the centres, then `iterations` sweeps
    /// over the pairs near enough to touch and the planes of `near` (gathered by `gather`, which is
    /// called again whenever the spheres moved far from where the pairs were found). Finish ends it.
    template <class Gather> void Step(float dt, const Vector3& gravity, int iterations, Gather&& gather);
    /// Ends the step of `dt`: the contacts left touching take the approach out of the velocities;
    /// counts the touching pairs.
    void Finish(float dt);

    /// The pairs within touching after the last step.
    std::size_t TouchingPairs() const { return touchingPairs_; }
    /// How far spheres may move before the pairs are found again, in diameters.
    static constexpr float MARGIN = 0.2f;

    // Per sphere, by place.
    std::vector<SwarmCentre> at;       ///< the centre now
    std::vector<Vector3> velocity;
    std::vector<Quaternion> rotation;
    std::vector<Vector3> spin;         ///< angular velocity, radians a second
    std::vector<float> radius;
    std::vector<float> keep;           ///< the part of the velocity that drag leaves each step
    std::vector<std::uint8_t> flags;
    std::vector<std::uint32_t> slot;   ///< the body's slot
    std::vector<std::uint32_t> part;   ///< its part's slot
    std::vector<Vector3> start;        ///< the centre as the step began

    /// The obstacles near the swarm this step, and the spheres near each (filled by the gather).
    std::vector<SwarmObstacle> obstacles;
    std::vector<SwarmNear> near;

    /// The largest radius, the bounds of the centres (as the pairs were last found).
    float largest = 0;
    Vector3 lo{0}, hi{0};

    /// Calls `visit(place)` for every sphere whose centre's cell (x-z) lies within the bounds
    /// grown by the cell size: the spheres that may touch a shape within them.
    template <class Visit> void ForEachNear(const Vector3& boxLo, const Vector3& boxHi, Visit&& visit) const;

private:
    void Integrate(float dt, const Vector3& gravity);
    /// Sorts the spheres into the grid and lists the pairs within reach of touching.
    void FindPairs();
    /// One sweep over the pairs, then the planes; returns whether anything moved.
    bool Sweep();
    void KeepToPlanes();
    /// Whether some sphere moved more than half the margin since the pairs were found.
    bool Drifted() const;
    std::uint32_t CellOf(std::int64_t cx, std::int64_t cz) const;
    std::int64_t CellCoord(float v) const;

    float cell_ = 1, cellInverse_ = 1;
    bool hashed_ = false;
    std::int64_t x0_ = 0, z0_ = 0, nx_ = 1, nz_ = 1;
    std::uint32_t mask_ = 0;
    std::vector<std::uint32_t> cellStart_;  ///< per cell (or bucket), its first place in order_
    std::vector<std::uint32_t> order_;      ///< sphere places sorted by cell
    std::vector<std::int64_t> cellX_, cellZ_;  ///< by sphere place
    std::vector<std::uint32_t> cellIndex_;  ///< by sphere place
    std::vector<std::uint32_t> fill_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs_;
    std::vector<SwarmCentre> builtAt_;      ///< the centres as the pairs were found
    std::size_t touchingPairs_ = 0;
};

template <class Gather> void SwarmSolver::Step(float dt, const Vector3& gravity, int iterations, Gather&& gather) {
    touchingPairs_ = 0;
    if (Count() == 0 || !(dt > 0)) return;
    Integrate(dt, gravity);
    FindPairs();
    gather();
    for (int sweep = 0; sweep < std::max(1, iterations); ++sweep) {
        bool moved = Sweep();
        if (Drifted()) {
            FindPairs();
            gather();
        }
        if (!moved) break;
    }
    // The shapes Bullet holds still have the last word: no sphere ends a step inside one.
    if (Drifted()) {
        FindPairs();
        gather();
    }
    KeepToPlanes();
    KeepToPlanes();
}

template <class Visit> void SwarmSolver::ForEachNear(const Vector3& boxLo, const Vector3& boxHi, Visit&& visit) const {
    if (order_.empty()) return;
    const std::int64_t ax = std::max(CellCoord(boxLo.x) - 1, x0_), bx = std::min(CellCoord(boxHi.x) + 1, x0_ + nx_ - 1);
    const std::int64_t az = std::max(CellCoord(boxLo.z) - 1, z0_), bz = std::min(CellCoord(boxHi.z) + 1, z0_ + nz_ - 1);
    if (ax > bx || az > bz) return;
    if (hashed_ && (bx - ax + 1) * (bz - az + 1) > static_cast<std::int64_t>(order_.size())) {
        // A box wider than the swarm: a walk over the spheres beats one over its cells.
        for (std::uint32_t i = 0; i < Count(); ++i)
            if (cellX_[i] >= ax && cellX_[i] <= bx && cellZ_[i] >= az && cellZ_[i] <= bz) visit(i);
        return;
    }
    for (std::int64_t cz = az; cz <= bz; ++cz)
        for (std::int64_t cx = ax; cx <= bx; ++cx) {
            const std::uint32_t c = CellOf(cx, cz);
            for (std::uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
                const std::uint32_t i = order_[k];
                if (!hashed_ || (cellX_[i] == cx && cellZ_[i] == cz)) visit(i);
            }
        }
}

} // namespace engine
