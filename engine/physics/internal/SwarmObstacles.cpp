// Where the swarm solver meets Bullet's world: the shapes near the swarm as the Bullet step left
// them, the planes that hold the spheres off the shapes Bullet holds still, the pushes between the
// spheres and dynamic bodies, and the contacts and trigger overlaps the world reports as events.
#include "engine/physics/internal/BulletWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Bullet keeps a contact while its shapes are within this of each other; so does the solver.
constexpr float CONTACT_REACH = 0.02f;
// A plane a sphere can barely move against (its normal across the axes it may move along) holds
// nothing: a ball held at one height does not meet the floor under it.
constexpr float LEAST_FREE = 1e-3f;
// The part of the body's share of an overlap with a sphere that becomes its velocity in a step.
constexpr float PUSH_OUT = 0.2f;

Vector3 World(const SwarmObstacle& o, const Vector3& local) {
    return o.centre + o.axis[0] * local.x + o.axis[1] * local.y + o.axis[2] * local.z;
}

btTransform PoseOf(const SwarmObstacle& o) {
    btMatrix3x3 basis(o.axis[0].x, o.axis[1].x, o.axis[2].x, o.axis[0].y, o.axis[1].y, o.axis[2].y, o.axis[0].z,
                      o.axis[1].z, o.axis[2].z);
    return btTransform(basis, ToBt(o.centre));
}

// The signed distance from `p` to the surface of `o` (negative inside), the outward normal there
// and the nearest point of the surface.
float Distance(const SwarmObstacle& o, const Vector3& p, Vector3& n, Vector3& q) {
    const Vector3 v = p - o.centre;
    switch (o.kind) {
    case SwarmObstacle::Kind::Box: {
        Vector3 local(glm::dot(v, o.axis[0]), glm::dot(v, o.axis[1]), glm::dot(v, o.axis[2]));
        Vector3 nearest = glm::clamp(local, -o.half, o.half);
        Vector3 out = local - nearest;
        float gap2 = glm::dot(out, out);
        if (gap2 > 1e-12f) {
            float gap = std::sqrt(gap2);
            n = World(o, out / gap) - o.centre;
            q = World(o, nearest);
            return gap;
        }
        // Inside: out through the nearest face.
        int face = 0;
        float least = 1e30f;
        for (int k = 0; k < 3; ++k) {
            float depth = o.half[k] - std::abs(local[k]);
            if (depth < least) {
                least = depth;
                face = k;
            }
        }
        float side = local[face] < 0 ? -1.0f : 1.0f;
        n = o.axis[face] * side;
        nearest[face] = side * o.half[face];
        q = World(o, nearest);
        return -least;
    }
    case SwarmObstacle::Kind::Sphere: {
        float length = glm::length(v);
        n = length > 1e-6f ? v / length : Vector3(1, 0, 0);
        q = o.centre + n * o.half.x;
        return length - o.half.x;
    }
    case SwarmObstacle::Kind::Capsule: {
        float t = std::clamp(glm::dot(v, o.axis[1]), -o.half.y, o.half.y);
        Vector3 s = o.centre + o.axis[1] * t, w = p - s;
        float length = glm::length(w);
        n = length > 1e-6f ? w / length : o.axis[0];
        q = s + n * o.half.x;
        return length - o.half.x;
    }
    case SwarmObstacle::Kind::Cylinder: {
        float t = glm::dot(v, o.axis[1]);
        Vector3 radial = v - o.axis[1] * t;
        float rho = glm::length(radial);
        Vector3 u = rho > 1e-6f ? radial / rho : o.axis[0];
        const float r = o.half.x, h = o.half.y;
        if (std::abs(t) <= h && rho <= r) {
            if (r - rho < h - std::abs(t)) {
                n = u;
                q = o.centre + o.axis[1] * t + u * r;
                return rho - r;
            }
            n = o.axis[1] * (t < 0 ? -1.0f : 1.0f);
            q = o.centre + o.axis[1] * (t < 0 ? -h : h) + radial;
            return std::abs(t) - h;
        }
        q = o.centre + o.axis[1] * std::clamp(t, -h, h) + u * std::min(rho, r);
        Vector3 w = p - q;
        float gap = glm::length(w);
        n = gap > 1e-6f ? w / gap : u;
        return gap;
    }
    case SwarmObstacle::Kind::Convex: {
        // Any other convex shape (a mesh's hull): Bullet's GJK from a point, EPA inside it.
        static const btSphereShape point(1e-3f);
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver epa;
        btGjkPairDetector gjk(&point, static_cast<const btConvexShape*>(o.shape), &simplex, &epa);
        btGjkPairDetector::ClosestPointInput in;
        in.m_transformA = btTransform(btQuaternion::getIdentity(), ToBt(p));
        in.m_transformB = PoseOf(o);
        btPointCollector out;
        gjk.getClosestPoints(in, out, nullptr);
        if (!out.m_hasResult) {
            n = Vector3(0, 1, 0);
            q = p;
            return 1e30f;
        }
        n = Normalized(FromBt(out.m_normalOnBInWorld));
        if (n == Vector3(0)) n = Vector3(0, 1, 0);
        q = FromBt(out.m_pointInWorld);
        return out.m_distance + 1e-3f;
    }
    }
    return 1e30f;
}

// Collects the collision objects whose boxes meet a query's.
struct Finder : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>* found = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        found->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

} // namespace

void PhysicsWorld::Impl::StepSwarm(float dt) {
    swarmTouches.clear();
    if (swarm.Count() == 0) {
        swarm.obstacles.clear();
        swarm.near.clear();
        return;
    }
    swarm.Step(dt, settings.gravity, settings.swarmIterations, [this] { GatherSwarmObstacles(); });
    PushDynamicBodies(dt);
    swarm.Finish(dt);
    FindSwarmTouches();
}

void PhysicsWorld::Impl::GatherSwarmObstacles() {
    swarm.obstacles.clear();
    swarm.near.clear();
    const float r = swarm.largest, reach = r + SwarmSolver::MARGIN * 2 * r + CONTACT_REACH;
    const int layer = settings.swarmLayer;
    swarmFound.clear();
    Finder finder;
    finder.found = &swarmFound;
    const btVector3 grow(reach, reach, reach);
    // Bullet's step brought every box it moved up to date; a teleported body's box is only stale
    // until the next step, as Bullet's own pairs would see it.
    broadphase.aabbTest(ToBt(swarm.lo) - grow, ToBt(swarm.hi) + grow, finder);
    // The tree's order depends on its history: the obstacles in the order of their bodies, the
    // same every run.
    std::sort(swarmFound.begin(), swarmFound.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
        return a->getUserIndex() < b->getUserIndex();
    });
    for (const btCollisionObject* object : swarmFound) {
        const auto slot = static_cast<std::uint32_t>(object->getUserIndex());
        const BodyRecord& b = bodies[slot];
        if (!b.inWorld || b.parts.empty() || b.swarm >= 0) continue;
        if (b.trigger ? !layers.Triggers(layer, b.layer) : !layers.Collides(layer, b.layer)) continue;
        float invMass = 0;
        if (b.kind == BodyKind::Dynamic && !b.trigger) invMass = b.Rigid()->getInvMass();
        auto add = [&](const btCollisionShape* shape, const btTransform& pose, std::uint32_t part, int child) {
            SwarmObstacle o;
            o.trigger = b.trigger;
            o.invMass = invMass;
            o.body = slot;
            o.part = part;
            o.child = child;
            o.centre = FromBt(pose.getOrigin());
            const btMatrix3x3& basis = pose.getBasis();
            for (int k = 0; k < 3; ++k) o.axis[k] = FromBt(basis.getColumn(k));
            // Capsules and cylinders run along axis[1]: their up axis moved there.
            auto upAxis = [&](int up) {
                if (up == 1) return;
                std::swap(o.axis[1], o.axis[up]);
            };
            switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                o.kind = SwarmObstacle::Kind::Box;
                o.half = FromBt(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                o.kind = SwarmObstacle::Kind::Sphere;
                o.half = Vector3(static_cast<const btSphereShape*>(shape)->getRadius(), 0, 0);
                break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto* capsule = static_cast<const btCapsuleShape*>(shape);
                o.kind = SwarmObstacle::Kind::Capsule;
                o.half = Vector3(capsule->getRadius(), capsule->getHalfHeight(), 0);
                upAxis(capsule->getUpAxis());
                break;
            }
            case CYLINDER_SHAPE_PROXYTYPE: {
                const auto* cylinder = static_cast<const btCylinderShape*>(shape);
                o.kind = SwarmObstacle::Kind::Cylinder;
                int up = cylinder->getUpAxis();
                o.half = Vector3(cylinder->getRadius(), cylinder->getHalfExtentsWithMargin()[up], 0);
                upAxis(up);
                break;
            }
            default:
                if (!shape->isConvex()) return;
                o.kind = SwarmObstacle::Kind::Convex;
                o.shape = shape;
                break;
            }
            btVector3 lo, hi;
            shape->getAabb(pose, lo, hi);
            o.lo = FromBt(lo);
            o.hi = FromBt(hi);
            swarm.obstacles.push_back(o);
        };
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int c = 0; c < compound->getNumChildShapes(); ++c)
                add(compound->getChildShape(c), object->getWorldTransform() * compound->getChildTransform(c),
                    PartOfChild(b, c), c);
        } else {
            add(shape, object->getWorldTransform(), b.parts[0], -1);
        }
    }

    // The planes of the shapes Bullet holds still, for the spheres near them, taken from where each
    // sphere began the step: a sphere pushed towards a thin wall keeps to the side it came from.
    for (std::uint32_t k = 0; k < swarm.obstacles.size(); ++k) {
        const SwarmObstacle& o = swarm.obstacles[k];
        if (o.trigger || o.invMass > 0) continue;
        const Vector3 grown(reach);
        swarm.ForEachNear(o.lo - grown, o.hi + grown, [&](std::uint32_t i) {
            const SwarmCentre& c = swarm.at[i];
            const float ri = swarm.radius[i];
            if (c.y + ri + reach < o.lo.y || c.y - ri - reach > o.hi.y) return;
            Vector3 n, q;
            float d = Distance(o, swarm.start[i], n, q);
            // Near enough at the step's start or now (a sphere moved by its velocity or its neighbours).
            if (d >= ri + reach) {
                Vector3 n2, q2;
                if (Distance(o, {c.x, c.y, c.z}, n2, q2) >= ri + reach) return;
            }
            const std::uint8_t f = swarm.flags[i];
            Vector3 g(f & SwarmSolver::FREE_X ? n.x : 0, f & SwarmSolver::FREE_Y ? n.y : 0,
                      f & SwarmSolver::FREE_Z ? n.z : 0);
            float across = glm::dot(n, g);
            if (across < LEAST_FREE) return;
            swarm.near.push_back({i, k, n, glm::dot(n, q) + ri, g / across});
        });
    }
}

void PhysicsWorld::Impl::PushDynamicBodies(float dt) {
    for (std::uint32_t k = 0; k < swarm.obstacles.size(); ++k) {
        const SwarmObstacle& o = swarm.obstacles[k];
        if (o.trigger || o.invMass <= 0) continue;
        btRigidBody* rb = bodies[o.body].Rigid();
        const Vector3 grown(swarm.largest);
        swarm.ForEachNear(o.lo - grown, o.hi + grown, [&](std::uint32_t i) {
            SwarmCentre& c = swarm.at[i];
            const float ri = swarm.radius[i];
            if (c.y + ri < o.lo.y || c.y - ri > o.hi.y) return;
            Vector3 n, q;
            const float pen = ri - Distance(o, {c.x, c.y, c.z}, n, q);
            const float weights = c.invMass + o.invMass;
            if (pen <= 0 || weights <= 0) return;
            const std::uint8_t f = swarm.flags[i];
            auto free = [f](Vector3 v) {
                return Vector3(f & SwarmSolver::FREE_X ? v.x : 0, f & SwarmSolver::FREE_Y ? v.y : 0,
                               f & SwarmSolver::FREE_Z ? v.z : 0);
            };
            // The sphere takes its share of the overlap at once; the other share pushes the body
            // (a part of it each step, as Bullet's contacts push out of an overlap), by an impulse
            // that the sphere takes the other way.
            const Vector3 g = free(n);
            const float across = glm::dot(n, g);
            if (across >= LEAST_FREE) {
                const Vector3 move = g * (pen * c.invMass / weights / across);
                c.x += move.x;
                c.y += move.y;
                c.z += move.z;
            }
            const btVector3 arm = ToBt(q) - rb->getCenterOfMassPosition();
            Vector3& v = swarm.velocity[i];
            float impulse = PUSH_OUT * pen / (weights * dt);
            // Then the two stop closing in, as a contact without bounce does.
            const float closing = glm::dot(v + free(n * (impulse * c.invMass)) - FromBt(rb->getVelocityInLocalPoint(arm)), n);
            if (closing < 0) impulse -= closing / weights;
            v += free(n * (impulse * c.invMass));
            rb->applyImpulse(ToBt(-n * impulse), arm);
            rb->activate();
        });
    }
}

void PhysicsWorld::Impl::FindSwarmTouches() {
    for (std::uint32_t k = 0; k < swarm.obstacles.size(); ++k) {
        const SwarmObstacle& o = swarm.obstacles[k];
        const Vector3 grown(swarm.largest + CONTACT_REACH);
        swarm.ForEachNear(o.lo - grown, o.hi + grown, [&](std::uint32_t i) {
            const SwarmCentre& c = swarm.at[i];
            const float ri = swarm.radius[i];
            if (c.y + ri + CONTACT_REACH < o.lo.y || c.y - ri - CONTACT_REACH > o.hi.y) return;
            Vector3 n, q;
            const float gap = Distance(o, {c.x, c.y, c.z}, n, q) - ri;
            if (gap >= CONTACT_REACH) return;
            // The point halfway between the surfaces, as Bullet gives it.
            swarmTouches.push_back({i, k, q + n * (gap * 0.5f), n, gap});
        });
    }
}

} // namespace engine
