// The swarm pass: the solid spheres of one layer kept apart from each other without Bullet. A
// swarm of thousands of equal balls needs only that each ball leaves its few neighbours room;
// Bullet's general broadphase, narrow phase and solver spend most of a step on exactly those
// pairs. Here the spheres go into a spatial hash of cells one diameter wide, rebuilt each step;
// the pairs near enough to touch are listed once, then a fixed number of sweeps moves each
// overlapping pair apart along its line of centres (by inverse mass), and the pairs left touching
// lose the speed with which they approach each other. Every other pair stays in Bullet.
#include "engine/physics/internal/BulletWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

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

std::uint32_t CellHash(int x, int y, int z, std::uint32_t mask) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(z) * 83492791u;
    return h & mask;
}

} // namespace

void PhysicsWorld::Impl::SeparateSwarm() {
    swarm.clear();
    btScalar largest = 0;
    for (auto slot : moving) {
        const BodyRecord& b = bodies[slot];
        if (b.kind != BodyKind::Dynamic || b.trigger || b.layer != settings.swarmLayer || !b.inWorld) continue;
        SwarmBall s{slot, {}, 0, 0};
        if (!SphereOf(*b.object, s.centre, s.radius)) continue;
        largest = std::max(largest, s.radius);
        swarm.push_back(s);
    }
    if (swarm.size() < 2 || largest <= 0) return;

    // The hash: cells one largest diameter wide, so touching spheres are in neighbouring cells.
    const btScalar cell = 2 * largest, inv = 1 / cell;
    std::uint32_t buckets = std::bit_ceil(static_cast<std::uint32_t>(swarm.size() * 2));
    std::uint32_t mask = buckets - 1;
    swarmCells.assign(buckets + 1, 0);
    auto coord = [inv](btScalar v) { return static_cast<int>(std::floor(v * inv)); };
    for (auto& s : swarm) {
        s.cell = CellHash(coord(s.centre.x()), coord(s.centre.y()), coord(s.centre.z()), mask);
        ++swarmCells[s.cell + 1];
    }
    for (std::uint32_t c = 0; c < buckets; ++c) swarmCells[c + 1] += swarmCells[c];
    swarmOrder.resize(swarm.size());
    {
        std::vector<std::uint32_t>& fill = swarmFill;
        fill.assign(swarmCells.begin(), swarmCells.end() - 1);
        for (std::uint32_t i = 0; i < swarm.size(); ++i) swarmOrder[fill[swarm[i].cell]++] = i;
    }

    // The pairs near enough to touch after the sweeps move them a little, each listed once.
    swarmPairs.clear();
    std::uint32_t near[27];
    for (std::uint32_t i = 0; i < swarm.size(); ++i) {
        const SwarmBall& a = swarm[i];
        int cx = coord(a.centre.x()), cy = coord(a.centre.y()), cz = coord(a.centre.z());
        int count = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) near[count++] = CellHash(cx + dx, cy + dy, cz + dz, mask);
        // Two cells may share a bucket: each bucket is read once.
        std::sort(near, near + count);
        count = static_cast<int>(std::unique(near, near + count) - near);
        for (int k = 0; k < count; ++k)
            for (std::uint32_t o = swarmCells[near[k]]; o < swarmCells[near[k] + 1]; ++o) {
                std::uint32_t j = swarmOrder[o];
                if (j <= i) continue;
                btScalar reach = (a.radius + swarm[j].radius) * btScalar(1.1);
                if ((swarm[j].centre - a.centre).length2() < reach * reach) swarmPairs.push_back({i, j});
            }
    }
    if (swarmPairs.empty()) return;

    // Each sphere's share of a correction: its inverse mass, on the axes it may move along.
    swarmShare.resize(swarm.size());
    for (std::uint32_t i = 0; i < swarm.size(); ++i) {
        const btRigidBody* rb = bodies[swarm[i].slot].Rigid();
        swarmShare[i] = {rb->getInvMass(), rb->getLinearFactor()};
    }
    swarmStart.resize(swarm.size());
    for (std::uint32_t i = 0; i < swarm.size(); ++i) swarmStart[i] = swarm[i].centre;

    for (int sweep = 0; sweep < std::max(1, settings.swarmIterations); ++sweep)
        for (const auto& [i, j] : swarmPairs) {
            SwarmBall& a = swarm[i];
            SwarmBall& b = swarm[j];
            btVector3 d = b.centre - a.centre;
            btScalar touch = a.radius + b.radius, d2 = d.length2();
            if (d2 >= touch * touch) continue;
            btScalar wa = swarmShare[i].first, wb = swarmShare[j].first;
            if (wa + wb <= 0) continue;
            btScalar dist = std::sqrt(d2);
            // Centres on one point: apart along x, the same way every run.
            btVector3 n = dist > SIMD_EPSILON ? d / dist : btVector3(1, 0, 0);
            btVector3 push = n * ((touch - dist) / (wa + wb));
            a.centre -= push * wa * swarmShare[i].second;
            b.centre += push * wb * swarmShare[j].second;
        }

    // Touching pairs stop closing in, as a resting contact without bounce does.
    for (const auto& [i, j] : swarmPairs) {
        SwarmBall& a = swarm[i];
        SwarmBall& b = swarm[j];
        btVector3 d = b.centre - a.centre;
        btScalar touch = (a.radius + b.radius) * btScalar(1.001);
        btScalar d2 = d.length2();
        if (d2 >= touch * touch || d2 <= SIMD_EPSILON) continue;
        btScalar wa = swarmShare[i].first, wb = swarmShare[j].first;
        if (wa + wb <= 0) continue;
        btVector3 n = d / std::sqrt(d2);
        btRigidBody* ra = bodies[a.slot].Rigid();
        btRigidBody* rb = bodies[b.slot].Rigid();
        btScalar closing = (rb->getLinearVelocity() - ra->getLinearVelocity()).dot(n);
        if (closing >= 0) continue;
        btVector3 change = n * (closing / (wa + wb));
        ra->setLinearVelocity(ra->getLinearVelocity() + change * wa * swarmShare[i].second);
        rb->setLinearVelocity(rb->getLinearVelocity() - change * wb * swarmShare[j].second);
    }

    // The moved spheres' bodies follow their centres.
    for (std::uint32_t i = 0; i < swarm.size(); ++i) {
        btVector3 delta = swarm[i].centre - swarmStart[i];
        if (delta.isZero()) continue;
        BodyRecord& body = bodies[swarm[i].slot];
        btRigidBody* rb = body.Rigid();
        btTransform t = rb->getWorldTransform();
        t.setOrigin(t.getOrigin() + delta);
        rb->setWorldTransform(t);
        rb->setInterpolationWorldTransform(t);
        aabbsStale = true;
    }
}

} // namespace engine
