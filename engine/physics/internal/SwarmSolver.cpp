// The swarm solver's own work: the arrays, the grid, the pairs and the sweeps. Position-based:
// every step moves the centres by their velocities, then moves each overlapping pair apart along
// its line of centres (by inverse mass, along the axes each may move along) and each sphere back
// onto the planes of the shapes that hold it, a few sweeps over; the velocity is then the move over
// the step. A pile settles in a few steps because nothing is left to bounce: an overlap is removed
// rather than turned into a speed that the next contact has to take out again.
#include "engine/physics/internal/SwarmSolver.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {

// Cells a little wider than a diameter plus the margin, so every pair within reach is in the same
// or a neighbouring cell of the x-z grid.
constexpr float CELL_SLACK = 1.01f;
// Beyond this many cells per sphere, the grid is hashed rather than laid over the swarm's bounds.
constexpr std::int64_t DENSE_CELLS_PER_SPHERE = 4;

std::uint32_t Hash(std::int64_t cx, std::int64_t cz) {
    auto key = (static_cast<std::uint64_t>(cx) << 32) ^ static_cast<std::uint64_t>(cz & 0xFFFFFFFF);
    return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 32);
}

} // namespace

std::uint32_t SwarmSolver::Add(std::uint32_t bodySlot, std::uint32_t partSlot, const Vector3& centre, float r) {
    auto place = static_cast<std::uint32_t>(Count());
    at.push_back({centre.x, centre.y, centre.z, 1});
    velocity.emplace_back(0);
    rotation.emplace_back(1, 0, 0, 0);
    spin.emplace_back(0);
    radius.push_back(r);
    keep.push_back(1);
    flags.push_back(FREE_X | FREE_Y | FREE_Z);
    slot.push_back(bodySlot);
    part.push_back(partSlot);
    return place;
}

std::uint32_t SwarmSolver::Remove(std::uint32_t place) {
    const std::size_t last = Count() - 1;
    std::uint32_t moved = 0;
    if (place != last) {
        at[place] = at[last];
        velocity[place] = velocity[last];
        rotation[place] = rotation[last];
        spin[place] = spin[last];
        radius[place] = radius[last];
        keep[place] = keep[last];
        flags[place] = flags[last];
        slot[place] = slot[last];
        part[place] = part[last];
        moved = slot[place];
    }
    at.pop_back();
    velocity.pop_back();
    rotation.pop_back();
    spin.pop_back();
    radius.pop_back();
    keep.pop_back();
    flags.pop_back();
    slot.pop_back();
    part.pop_back();
    // The grid and the pairs name places: they are found again at the next step.
    order_.clear();
    pairs_.clear();
    return moved;
}

void SwarmSolver::Integrate(float dt, const Vector3& gravity) {
    const std::size_t n = Count();
    start.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vector3 v = velocity[i];
        const std::uint8_t f = flags[i];
        if (f & GRAVITY) v += gravity * dt;
        v *= keep[i];
        if (!(f & FREE_X)) v.x = 0;
        if (!(f & FREE_Y)) v.y = 0;
        if (!(f & FREE_Z)) v.z = 0;
        velocity[i] = v;
        SwarmCentre& c = at[i];
        start[i] = {c.x, c.y, c.z};
        c.x += v.x * dt;
        c.y += v.y * dt;
        c.z += v.z * dt;
        const Vector3& w = spin[i];
        if (w.x != 0 || w.y != 0 || w.z != 0) {
            // A turn by the angular velocity over the step, about the world's axes.
            float angle = glm::length(w) * dt;
            rotation[i] = glm::normalize(glm::angleAxis(angle, w / glm::length(w)) * rotation[i]);
        }
    }
}

std::int64_t SwarmSolver::CellCoord(float v) const {
    // A sphere far out (or not a number) shares the outermost cell rather than overflowing.
    float c = v * cellInverse_;
    if (!(c > -1e9f)) c = -1e9f;
    if (c > 1e9f) c = 1e9f;
    return static_cast<std::int64_t>(std::floor(c));
}

std::uint32_t SwarmSolver::CellOf(std::int64_t cx, std::int64_t cz) const {
    if (hashed_) return Hash(cx, cz) & mask_;
    return static_cast<std::uint32_t>((cz - z0_) * nx_ + (cx - x0_));
}

void SwarmSolver::FindPairs() {
    const auto n = static_cast<std::uint32_t>(Count());
    largest = 0;
    lo = Vector3(1e30f);
    hi = Vector3(-1e30f);
    for (std::uint32_t i = 0; i < n; ++i) {
        largest = std::max(largest, radius[i]);
        const SwarmCentre& c = at[i];
        lo = glm::min(lo, Vector3(c.x, c.y, c.z));
        hi = glm::max(hi, Vector3(c.x, c.y, c.z));
    }
    const float margin = MARGIN * 2 * largest;
    cell_ = std::max((2 * largest + margin) * CELL_SLACK, 1e-3f);
    cellInverse_ = 1 / cell_;
    x0_ = CellCoord(lo.x);
    z0_ = CellCoord(lo.z);
    nx_ = CellCoord(hi.x) - x0_ + 1;
    nz_ = CellCoord(hi.z) - z0_ + 1;
    hashed_ = nx_ * nz_ > static_cast<std::int64_t>(n) * DENSE_CELLS_PER_SPHERE + 64;
    std::size_t cells;
    if (hashed_) {
        mask_ = (1u << std::max(4, static_cast<int>(std::bit_width(n * 2u)))) - 1;
        cells = std::size_t(mask_) + 1;
    } else {
        cells = static_cast<std::size_t>(nx_ * nz_);
    }
    // A counting sort of the spheres by cell: counts, running sums, places.
    cellX_.resize(n);
    cellZ_.resize(n);
    cellIndex_.resize(n);
    cellStart_.assign(cells + 1, 0);
    for (std::uint32_t i = 0; i < n; ++i) {
        cellX_[i] = CellCoord(at[i].x);
        cellZ_[i] = CellCoord(at[i].z);
        cellIndex_[i] = CellOf(cellX_[i], cellZ_[i]);
        ++cellStart_[cellIndex_[i] + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    order_.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) order_[fill_[cellIndex_[i]]++] = i;

    // Each pair once: within a cell, and with the four cells ahead of it (x, then z).
    static constexpr std::int64_t AHEAD[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    pairs_.clear();
    auto test = [&](std::uint32_t i, std::uint32_t j) {
        const SwarmCentre& a = at[i];
        const SwarmCentre& b = at[j];
        const float reach = radius[i] + radius[j] + margin;
        const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
        if (dx * dx + dy * dy + dz * dz < reach * reach) pairs_.emplace_back(i, j);
    };
    for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint32_t i = order_[k];
        const std::int64_t cx = cellX_[i], cz = cellZ_[i];
        const std::uint32_t c = cellIndex_[i];
        for (std::uint32_t m = k + 1; m < cellStart_[c + 1]; ++m) {
            const std::uint32_t j = order_[m];
            if (!hashed_ || (cellX_[j] == cx && cellZ_[j] == cz)) test(i, j);
        }
        for (const auto& d : AHEAD) {
            const std::int64_t ox = cx + d[0], oz = cz + d[1];
            if (ox < x0_ || ox >= x0_ + nx_ || oz >= z0_ + nz_) continue;
            const std::uint32_t o = CellOf(ox, oz);
            for (std::uint32_t m = cellStart_[o]; m < cellStart_[o + 1]; ++m) {
                const std::uint32_t j = order_[m];
                if (!hashed_ || (cellX_[j] == ox && cellZ_[j] == oz)) test(i, j);
            }
        }
    }
    builtAt_.assign(at.begin(), at.end());
}

bool SwarmSolver::Sweep() {
    bool moved = false;
    for (const auto& [i, j] : pairs_) {
        SwarmCentre& a = at[i];
        SwarmCentre& b = at[j];
        const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
        const float touch = radius[i] + radius[j], d2 = dx * dx + dy * dy + dz * dz;
        if (d2 >= touch * touch) continue;
        const float weights = a.invMass + b.invMass;
        if (weights <= 0) continue;
        const float dist = std::sqrt(d2);
        // Centres on one point: apart along x, the same way every run.
        float nx = 1, ny = 0, nz = 0;
        if (dist > 1e-6f) {
            const float scale = 1 / dist;
            nx = dx * scale;
            ny = dy * scale;
            nz = dz * scale;
        }
        const float push = (touch - dist) / weights, pa = push * a.invMass, pb = push * b.invMass;
        const std::uint8_t fa = flags[i], fb = flags[j];
        if (fa & FREE_X) a.x -= nx * pa;
        if (fa & FREE_Y) a.y -= ny * pa;
        if (fa & FREE_Z) a.z -= nz * pa;
        if (fb & FREE_X) b.x += nx * pb;
        if (fb & FREE_Y) b.y += ny * pb;
        if (fb & FREE_Z) b.z += nz * pb;
        moved = true;
    }
    KeepToPlanes();
    return moved;
}

void SwarmSolver::KeepToPlanes() {
    for (const SwarmNear& p : near) {
        SwarmCentre& s = at[p.sphere];
        const float under = s.x * p.n.x + s.y * p.n.y + s.z * p.n.z - p.c;
        if (under >= 0) continue;
        s.x -= under * p.g.x;
        s.y -= under * p.g.y;
        s.z -= under * p.g.z;
    }
}

bool SwarmSolver::Drifted() const {
    const float half = MARGIN * largest;  // half the margin, which is a fifth of a diameter
    const float limit = half * half;
    for (std::size_t i = 0; i < at.size(); ++i) {
        const float dx = at[i].x - builtAt_[i].x, dy = at[i].y - builtAt_[i].y, dz = at[i].z - builtAt_[i].z;
        if (dx * dx + dy * dy + dz * dz > limit) return true;
    }
    return false;
}

void SwarmSolver::Finish(float) {
    // The velocities stay those the step moved with, less what the contacts left touching take
    // out of them: a sphere keeps no speed into what holds it, and an overlap removed by moving
    // the spheres apart gives them none to fly apart with.
    auto mask = [&](std::size_t i, Vector3 v) {
        const std::uint8_t f = flags[i];
        return Vector3(f & FREE_X ? v.x : 0, f & FREE_Y ? v.y : 0, f & FREE_Z ? v.z : 0);
    };
    std::size_t touching = 0;
    for (int sweep = 0; sweep < 2; ++sweep) {
        touching = 0;
        for (const auto& [i, j] : pairs_) {
            const Vector3 d(at[j].x - at[i].x, at[j].y - at[i].y, at[j].z - at[i].z);
            const float touch = (radius[i] + radius[j]) * 1.001f, d2 = glm::dot(d, d);
            if (d2 >= touch * touch || d2 <= 1e-12f) continue;
            ++touching;
            const float wi = at[i].invMass, wj = at[j].invMass;
            if (wi + wj <= 0) continue;
            const Vector3 n = d / std::sqrt(d2);
            const float closing = glm::dot(velocity[j] - velocity[i], n);
            if (closing >= 0) continue;
            const Vector3 change = n * (closing / (wi + wj));
            velocity[i] += mask(i, change * wi);
            velocity[j] -= mask(j, change * wj);
        }
        for (const SwarmNear& p : near) {
            const SwarmCentre& c = at[p.sphere];
            if (c.x * p.n.x + c.y * p.n.y + c.z * p.n.z - p.c > 1e-3f * radius[p.sphere]) continue;
            Vector3& v = velocity[p.sphere];
            const float into = glm::dot(v, p.n);
            if (into < 0) v -= p.g * into;
        }
    }
    touchingPairs_ = touching;
}

} // namespace engine
