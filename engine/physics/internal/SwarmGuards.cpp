// The swarm pass's guards: the boxes Bullet holds still keep the swarm's spheres near them from
// being pushed through them by the pass.
#include "engine/physics/internal/BulletWorld.h"
#include "engine/physics/internal/SwarmCells.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The guards. Walls, the track and obstacles reach a ball only through Bullet, which has already
// stepped, so the sweeps alone would squeeze a dense pile's edge through a wall. Each box Bullet
// holds still gives the spheres near it a plane: the face, edge or corner of the box nearest the
// sphere before the pass, which the pass may not push it past (no deeper than it was, never past
// touching). A sphere near a wall keeps to it through the sweeps and its neighbours are pushed
// instead; a sphere far from every box has none and spreads as freely as without walls.
namespace {

// A sphere that cannot move along an axis meets a box on that axis only if it is this far, in
// radii, into it: so the track under a flat swarm costs nothing.
constexpr btScalar GUARD_TOUCH = btScalar(1e-3);
// A plane a sphere can barely move against (its normal across the axes it may move along) holds
// nothing.
constexpr btScalar GUARD_LEAST_FREE = btScalar(1e-3);

// Collects the boxes Bullet holds still from a broadphase query.
struct GuardBoxFinder : btBroadphaseAabbCallback {
    const std::vector<BodyRecord>* bodies = nullptr;
    std::uint32_t collide = 0;  // the layers the swarm's spheres collide with
    std::vector<PhysicsWorld::Impl::SwarmGuardBox>* boxes = nullptr;

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!object->hasContactResponse()) return true;
        const BodyRecord& b = (*bodies)[static_cast<std::uint32_t>(object->getUserIndex())];
        if (b.kind == BodyKind::Dynamic || b.trigger || !b.inWorld || !((collide >> b.layer) & 1u)) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int c = 0; c < compound->getNumChildShapes(); ++c)
                Add(compound->getChildShape(c), object->getWorldTransform() * compound->getChildTransform(c));
        } else {
            Add(shape, object->getWorldTransform());
        }
        return true;
    }
    void Add(const btCollisionShape* shape, const btTransform& pose) {
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return;
        PhysicsWorld::Impl::SwarmGuardBox box;
        const btMatrix3x3& turn = pose.getBasis();
        for (int k = 0; k < 3; ++k) box.axis[k] = turn.getColumn(k);
        box.centre = pose.getOrigin();
        box.half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        btVector3 extent(0, 0, 0);
        for (int k = 0; k < 3; ++k) extent += box.axis[k].absolute() * box.half[k];
        box.lo = box.centre - extent;
        box.hi = box.centre + extent;
        boxes->push_back(box);
    }
};

} // namespace

void PhysicsWorld::Impl::GatherSwarmGuards(const SwarmExtent& extent, btScalar reach) {
    swarmGuards.clear();
    // How near a box a centre must be to be held, per axis: on an axis no sphere moves along,
    // into the box; on the others, within reach of touching it.
    btVector3 near;
    for (int k = 0; k < 3; ++k)
        near[k] = extent.free[k] ? extent.radius + reach : extent.radius * (1 - GUARD_TOUCH);
    swarmGuardBoxes.clear();
    GuardBoxFinder finder;
    finder.bodies = &bodies;
    finder.collide = collideRows[static_cast<std::size_t>(settings.swarmLayer)];
    finder.boxes = &swarmGuardBoxes;
    // The tree's bounds are this step's: Bullet brought every one up to date before its pairs.
    broadphase.TreeQuery(extent.lo - near, extent.hi + near, finder);

    const std::uint64_t swarmZ0 = CellCoord(extent.lo.z(), extent.cellInverse),
                        swarmZ1 = CellCoord(extent.hi.z(), extent.cellInverse);
    for (const SwarmGuardBox& box : swarmGuardBoxes) {
        bool apart = false;
        for (int k = 0; k < 3; ++k)
            apart |= !(box.hi[k] + near[k] > extent.lo[k] && box.lo[k] - near[k] < extent.hi[k]);
        if (apart) continue;
        // The spheres near the box sit in rows of cells (one z, a run of x, every y), each a run
        // of `swarm`, which is in cell key order.
        const btVector3 lo = box.lo - near, hi = box.hi + near;
        const std::uint64_t x0 = CellCoord(lo.x(), extent.cellInverse), x1 = CellCoord(hi.x(), extent.cellInverse);
        const std::uint64_t z0 = std::max(swarmZ0, CellCoord(lo.z(), extent.cellInverse)),
                            z1 = std::min(swarmZ1, CellCoord(hi.z(), extent.cellInverse));
        for (std::uint64_t z = z0; z <= z1; ++z) {
            auto first = std::lower_bound(swarmSortedKeys.begin(), swarmSortedKeys.end(), CellKey(x0, 0, z));
            auto last = std::upper_bound(first, swarmSortedKeys.end(), CellKey(x1, CELL_MASK, z));
            for (auto i = static_cast<std::uint32_t>(first - swarmSortedKeys.begin()),
                      end = static_cast<std::uint32_t>(last - swarmSortedKeys.begin());
                 i < end; ++i) {
                const SwarmBall& s = swarm[i];
                const btVector3& start = swarmBodies[i].start;
                // The centre in the box's own space, and the nearest point of the box to it.
                const btVector3 offset = start - box.centre;
                btVector3 local, nearest;
                for (int k = 0; k < 3; ++k) {
                    local[k] = offset.dot(box.axis[k]);
                    nearest[k] = std::clamp(local[k], -box.half[k], box.half[k]);
                }
                btVector3 out = local - nearest;
                const btScalar gap2 = out.length2(), most = s.radius + reach;
                if (gap2 >= most * most) continue;
                btScalar gap;
                btVector3 normal;  // in the box's space, out of it towards the centre
                if (gap2 > SIMD_EPSILON * s.radius * s.radius) {
                    gap = std::sqrt(gap2);
                    normal = out / gap;
                } else {
                    // The centre inside the box: out through the nearest face, as Bullet pushes it.
                    int face = 0;
                    btScalar least = BT_LARGE_FLOAT;
                    for (int k = 0; k < 3; ++k) {
                        btScalar depth = box.half[k] - std::abs(local[k]);
                        if (depth < least) {
                            least = depth;
                            face = k;
                        }
                    }
                    normal.setZero();
                    normal[face] = local[face] < 0 ? -1 : 1;
                    nearest[face] = normal[face] * box.half[face];
                    gap = -least;
                }
                const btVector3 n = box.axis[0] * normal[0] + box.axis[1] * normal[1] + box.axis[2] * normal[2];
                const btVector3 onBox = box.centre + box.axis[0] * nearest[0] + box.axis[1] * nearest[1] +
                                        box.axis[2] * nearest[2];
                const btVector3 g = n * btVector3(s.fx, s.fy, s.fz);
                const btScalar across = n.dot(g);
                if (across < GUARD_LEAST_FREE) continue;
                const btVector3 back = g / across;
                swarmGuards.push_back({i, n.x(), n.y(), n.z(), onBox.dot(n) + std::min(gap, s.radius), back.x(),
                                       back.y(), back.z()});
            }
        }
    }
}

void PhysicsWorld::Impl::ApplySwarmGuards(int rounds) {
    // More than one round for a sphere in a corner, where leaving one plane can cross another.
    for (int round = 0; round < rounds; ++round)
        for (const SwarmGuard& g : swarmGuards) {
            SwarmBall& s = swarm[g.sphere];
            btScalar under = s.x * g.nx + s.y * g.ny + s.z * g.nz - g.c;
            if (under >= 0) continue;
            s.x -= under * g.gx;
            s.y -= under * g.gy;
            s.z -= under * g.gz;
        }
}

} // namespace engine
