// The swarm pass: the solid spheres of one layer kept apart from each other without Bullet. A
// swarm of thousands of equal balls needs only that each ball leaves its few neighbours room;
// Bullet's general broadphase, narrow phase and solver spend most of a step on exactly those
// pairs. Here the spheres are sorted by cells one diameter wide, rebuilt each step, so that
// neighbours sit together in memory: a counting sort into a grid over the swarm's box when the
// swarm fills it, as a swarm on a track does, or a sort by cell key and a hash of the occupied
// cells when it is scattered;
// the pairs near enough to touch are listed once, then a fixed number of sweeps moves each
// overlapping pair apart along its line of centres (by inverse mass), and the pairs left touching
// lose the speed with which they approach each other. Every other pair stays in Bullet, and the
// boxes Bullet holds still hold the spheres near them through the sweeps (SwarmGuards.cpp).
#include "engine/physics/internal/BulletWorld.h"
#include "engine/physics/internal/SwarmCells.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>

namespace engine {
namespace {

// The sphere a swarm body is, if it is one: its centre in the world and its radius.
bool SphereOf(const btCollisionObject& o, btVector3& centre, btScalar& radius) {
    const btCollisionShape* shape = o.getCollisionShape();
    btTransform local = btTransform::getIdentity();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (compound->getNumChildShapes() != 1) return false;
        local = compound->getChildTransform(0);
        shape = compound->getChildShape(0);
    }
    if (shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return false;
    radius = static_cast<const btSphereShape*>(shape)->getRadius();
    centre = o.getWorldTransform() * local.getOrigin();
    return true;
}

// A buffer refilled each step to a size that creeps up as the swarm spreads: grown by half again
// whenever it must grow, rather than to exactly the size asked each time.
template <class Buffer>
void MakeRoom(Buffer& buffer, std::size_t size) {
    if (buffer.capacity() < size) buffer.reserve(size + size / 2);
}

std::uint32_t TableSlot(std::uint64_t key, int bits) {
    return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

} // namespace

void PhysicsWorld::Impl::SeparateSwarm() {
    swarmGather.clear();
    swarmBodiesGather.clear();
    btScalar largest = 0;
    SwarmExtent extent{btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT),
                       btVector3(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT), 0, 0, {false, false, false}};
    for (auto slot : moving) {
        const BodyRecord& b = bodies[slot];
        if (b.kind != BodyKind::Dynamic || b.trigger || b.layer != settings.swarmLayer || !b.inWorld) continue;
        btVector3 centre;
        btScalar radius;
        if (!SphereOf(*b.object, centre, radius)) continue;
        largest = std::max(largest, radius);
        const btRigidBody* rb = b.Rigid();
        const btVector3& f = rb->getLinearFactor();
        extent.lo.setMin(centre);
        extent.hi.setMax(centre);
        for (int k = 0; k < 3; ++k) extent.free[k] |= f[k] != 0;
        swarmGather.push_back({centre.x(), centre.y(), centre.z(), radius, rb->getInvMass(), f.x(), f.y(), f.z()});
        swarmBodiesGather.push_back({slot, rb->getLinearVelocity(), centre, false});
    }
    const auto count = static_cast<std::uint32_t>(swarmGather.size());
    if (count < 2 || largest <= 0) return;

    // Cells one largest diameter wide, so touching spheres are in neighbouring cells; the spheres
    // sorted by cell (the order of the moving list breaks ties, the same every run).
    const btScalar inv = 1 / (2 * largest);
    swarmCoords.resize(count);
    std::uint64_t lo[3] = {CELL_MASK, CELL_MASK, CELL_MASK}, hi[3] = {0, 0, 0};
    for (std::uint32_t i = 0; i < count; ++i) {
        const SwarmBall& c = swarmGather[i];
        std::array<std::uint64_t, 3>& at = swarmCoords[i];
        at = {CellCoord(c.x, inv), CellCoord(c.y, inv), CellCoord(c.z, inv)};
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], at[k]);
            hi[k] = std::max(hi[k], at[k]);
        }
    }
    const std::uint64_t nx = hi[0] - lo[0] + 1, ny = hi[1] - lo[1] + 1, nz = hi[2] - lo[2] + 1;
    swarm.resize(count);
    swarmBodies.resize(count);
    swarmSortedKeys.resize(count);
    // Every candidate is written and the count steps on only for the near ones: whether a
    // candidate is near is a coin toss in a pile, and a branch on it would mostly guess wrong.
    // The pair list keeps the size it grew to, so that a step writes only the candidates it
    // tests: clearing it would have each step fill it with zeros again, and growing it by as
    // much as each step needed reallocated it whenever the pile spread a little.
    std::size_t kept = 0;
    swarmPairCount = 0;
    auto room = [&](std::size_t more) {
        if (swarmPairs.size() < kept + more) swarmPairs.resize(std::max(kept + more, swarmPairs.size() * 2));
    };
    auto test = [&](std::uint32_t i, std::uint32_t j) {
        const SwarmBall& a = swarm[i];
        const SwarmBall& b = swarm[j];
        btScalar reach = (a.radius + b.radius) * btScalar(1.1);
        btScalar dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
        swarmPairs[kept] = {i, j};
        kept += dx * dx + dy * dy + dz * dz < reach * reach;
    };
    // The pairs near enough to touch after the sweeps move them a little, each listed once: those
    // inside a cell, and those with the 13 neighbouring cells ahead of it (x, then y, then z).
    static constexpr int AHEAD[13][3] = {{1, -1, -1}, {1, -1, 0}, {1, -1, 1}, {1, 0, -1}, {1, 0, 0},
                                         {1, 0, 1},   {1, 1, -1}, {1, 1, 0},  {1, 1, 1},  {0, 1, -1},
                                         {0, 1, 0},   {0, 1, 1},  {0, 0, 1}};
    auto pairsWith = [&](std::uint32_t first, std::uint32_t last, std::uint32_t otherFirst, std::uint32_t otherLast) {
        room(std::size_t(last - first) * (otherLast - otherFirst));
        for (std::uint32_t i = first; i < last; ++i)
            for (std::uint32_t j = otherFirst; j < otherLast; ++j) test(i, j);
    };
    auto pairsInside = [&](std::uint32_t first, std::uint32_t last) {
        room(std::size_t(last - first) * (last - first) / 2);
        for (std::uint32_t i = first; i < last; ++i)
            for (std::uint32_t j = i + 1; j < last; ++j) test(i, j);
    };

    if (nx * ny * nz <= std::uint64_t(count) * 4 + 64) {
        // A swarm that fills its box (a flat swarm on a track does): a grid over the box, the
        // spheres counting-sorted into it by cell (z, then x, then y, the order of the keys
        // below, ties in gather order) and every neighbour found by index.
        const std::uint64_t cells = nx * ny * nz;
        MakeRoom(swarmCellStart, cells + 1);
        MakeRoom(swarmFill, cells);
        swarmCellStart.assign(cells + 1, 0);
        auto cellOf = [&](const std::array<std::uint64_t, 3>& at) {
            return static_cast<std::uint32_t>(((at[2] - lo[2]) * nx + (at[0] - lo[0])) * ny + (at[1] - lo[1]));
        };
        for (std::uint32_t i = 0; i < count; ++i) ++swarmCellStart[cellOf(swarmCoords[i]) + 1];
        for (std::uint64_t c = 0; c < cells; ++c) swarmCellStart[c + 1] += swarmCellStart[c];
        swarmFill.assign(swarmCellStart.begin(), swarmCellStart.end() - 1);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::array<std::uint64_t, 3>& coords = swarmCoords[i];
            std::uint32_t at = swarmFill[cellOf(coords)]++;
            swarm[at] = swarmGather[i];
            swarmBodies[at] = swarmBodiesGather[i];
            swarmSortedKeys[at] = CellKey(coords[0], coords[1], coords[2]);
        }
        const auto sx = static_cast<std::int64_t>(nx), sy = static_cast<std::int64_t>(ny),
                   sz = static_cast<std::int64_t>(nz);
        std::uint32_t c = 0;
        for (std::int64_t z = 0; z < sz; ++z)
            for (std::int64_t x = 0; x < sx; ++x)
                for (std::int64_t y = 0; y < sy; ++y, ++c) {
                    const std::uint32_t first = swarmCellStart[c], last = swarmCellStart[c + 1];
                    if (first == last) continue;
                    pairsInside(first, last);
                    for (const auto& d : AHEAD) {
                        std::int64_t ox = x + d[0], oy = y + d[1], oz = z + d[2];
                        if (ox >= sx || oy < 0 || oy >= sy || oz < 0 || oz >= sz) continue;
                        auto other = static_cast<std::size_t>((oz * sx + ox) * sy + oy);
                        pairsWith(first, last, swarmCellStart[other], swarmCellStart[other + 1]);
                    }
                }
    } else {
        // A sparse swarm: the spheres sorted by packed cell key, and a hash of the occupied cells
        // finding each cell's neighbours.
        swarmKeys.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto& at = swarmCoords[i];
            swarmKeys[i] = {CellKey(at[0], at[1], at[2]), i};
        }
        std::sort(swarmKeys.begin(), swarmKeys.end());
        swarmCells.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            swarm[i] = swarmGather[swarmKeys[i].second];
            swarmBodies[i] = swarmBodiesGather[swarmKeys[i].second];
            swarmSortedKeys[i] = swarmKeys[i].first;
            if (i == 0 || swarmKeys[i].first != swarmKeys[i - 1].first) swarmCells.push_back({swarmKeys[i].first, i, i});
            swarmCells.back().last = i + 1;
        }
        const int bits = std::max(4, static_cast<int>(std::bit_width(swarmCells.size() * 2)));
        const std::uint32_t tableMask = (1u << bits) - 1;
        MakeRoom(swarmTable, std::size_t(1) << bits);
        swarmTable.assign(std::size_t(1) << bits, 0);
        for (std::uint32_t c = 0; c < swarmCells.size(); ++c) {
            std::uint32_t at = TableSlot(swarmCells[c].key, bits);
            while (swarmTable[at]) at = (at + 1) & tableMask;
            swarmTable[at] = c + 1;
        }
        auto find = [&](std::uint64_t key) -> const SwarmCell* {
            for (std::uint32_t at = TableSlot(key, bits); swarmTable[at]; at = (at + 1) & tableMask)
                if (swarmCells[swarmTable[at] - 1].key == key) return &swarmCells[swarmTable[at] - 1];
            return nullptr;
        };
        for (const SwarmCell& cell : swarmCells) {
            pairsInside(cell.first, cell.last);
            const std::uint64_t z = cell.key >> (2 * CELL_BITS), x = (cell.key >> CELL_BITS) & CELL_MASK,
                                y = cell.key & CELL_MASK;
            for (const auto& d : AHEAD)
                if (const SwarmCell* other = find(CellKey(x + d[0], y + d[1], z + d[2])))
                    pairsWith(cell.first, cell.last, other->first, other->last);
        }
    }
    swarmPairCount = kept;
    if (kept == 0) return;
    const std::span<const std::pair<std::uint32_t, std::uint32_t>> pairs(swarmPairs.data(), kept);
    extent.radius = largest;
    extent.cellInverse = inv;
    GatherSwarmGuards(extent, largest * GUARD_REACH);

    // Plain floats rather than Bullet's vectors: this loop runs sweeps × pairs times. A sweep
    // that found no pair overlapping moved nothing, so the ones after it would find none either.
    bool moved = true;
    for (int sweep = 0; moved && sweep < std::max(1, settings.swarmIterations); ++sweep) {
        moved = false;
        for (const auto& [i, j] : pairs) {
            SwarmBall& a = swarm[i];
            SwarmBall& b = swarm[j];
            btScalar dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
            btScalar touch = a.radius + b.radius, d2 = dx * dx + dy * dy + dz * dz;
            if (d2 >= touch * touch) continue;
            btScalar weights = a.invMass + b.invMass;
            if (weights <= 0) continue;
            btScalar dist = std::sqrt(d2);
            // Centres on one point: apart along x, the same way every run.
            btScalar nx = 1, ny = 0, nz = 0;
            if (dist > SIMD_EPSILON) {
                btScalar scale = 1 / dist;
                nx = dx * scale;
                ny = dy * scale;
                nz = dz * scale;
            }
            btScalar push = (touch - dist) / weights, pa = push * a.invMass, pb = push * b.invMass;
            a.x -= nx * pa * a.fx;
            a.y -= ny * pa * a.fy;
            a.z -= nz * pa * a.fz;
            b.x += nx * pb * b.fx;
            b.y += ny * pb * b.fy;
            b.z += nz * pb * b.fz;
            moved = true;
        }
        ApplySwarmGuards(1);
    }
    // A sphere the sweeps carried further than the held ones' reach may have met a box from afar.
    btScalar furthest2 = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const btVector3& start = swarmBodies[i].start;
        btScalar dx = swarm[i].x - start.x(), dy = swarm[i].y - start.y(), dz = swarm[i].z - start.z();
        furthest2 = std::max(furthest2, dx * dx + dy * dy + dz * dz);
    }
    const btScalar held = largest * GUARD_REACH;
    if (furthest2 > held * held) GatherSwarmGuards(extent, std::sqrt(furthest2));
    ApplySwarmGuards(2);

    // Touching pairs stop closing in, as a resting contact without bounce does.
    for (const auto& [i, j] : pairs) {
        const SwarmBall& a = swarm[i];
        const SwarmBall& b = swarm[j];
        btVector3 d(b.x - a.x, b.y - a.y, b.z - a.z);
        btScalar touch = (a.radius + b.radius) * btScalar(1.001);
        btScalar d2 = d.length2();
        if (d2 >= touch * touch || d2 <= SIMD_EPSILON) continue;
        btScalar wa = a.invMass, wb = b.invMass;
        if (wa + wb <= 0) continue;
        SwarmBody& ba = swarmBodies[i];
        SwarmBody& bb = swarmBodies[j];
        btVector3 n = d / std::sqrt(d2);
        btScalar closing = (bb.velocity - ba.velocity).dot(n);
        if (closing >= 0) continue;
        btVector3 change = n * (closing / (wa + wb));
        ba.velocity += change * wa * btVector3(a.fx, a.fy, a.fz);
        bb.velocity -= change * wb * btVector3(b.fx, b.fy, b.fz);
        ba.slowed = bb.slowed = true;
    }

    // The bodies follow their spheres' centres and take the slowed velocities.
    for (std::uint32_t i = 0; i < count; ++i) {
        const SwarmBody& s = swarmBodies[i];
        btVector3 delta = btVector3(swarm[i].x, swarm[i].y, swarm[i].z) - s.start;
        if (!s.slowed && delta.isZero()) continue;
        btRigidBody* rb = bodies[s.slot].Rigid();
        if (s.slowed) rb->setLinearVelocity(s.velocity);
        if (delta.isZero()) continue;
        btTransform t = rb->getWorldTransform();
        t.setOrigin(t.getOrigin() + delta);
        rb->setWorldTransform(t);
        rb->setInterpolationWorldTransform(t);
        aabbsStale = true;
    }
}

} // namespace engine
