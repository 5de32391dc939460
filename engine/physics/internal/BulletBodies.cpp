// The Bullet side of PhysicsWorld's bodies: the layer filter, building and placing bodies, mass,
// damping and axis locks, waking neighbours, poses.
#include "engine/physics/internal/BulletWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {

// Bullet damps as v × (1 − d)^dt; the engine's drag removes drag × step of the velocity per step,
// so pick the d that does the same at the fixed step.
float DampingFor(float drag, float step) {
    if (drag <= 0 || step <= 0) return 0;
    float keep = 1.0f / (1.0f + drag * step);
    return std::clamp(1.0f - std::pow(keep, 1.0f / step), 0.0f, 1.0f);
}

btVector3 Factors(std::uint8_t constraints, int firstBit) {
    return {constraints & (1 << firstBit) ? 0.0f : 1.0f, constraints & (1 << (firstBit + 1)) ? 0.0f : 1.0f,
            constraints & (1 << (firstBit + 2)) ? 0.0f : 1.0f};
}

} // namespace

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    bool movingA = a->getUserIndex2() == MOTION_MOVING, movingB = b->getUserIndex2() == MOTION_MOVING;
    if (!movingA && !movingB) return false;
    // A pair with a trigger passed the mask test on the trigger rows alone.
    if (!a->hasContactResponse() || !b->hasContactResponse()) return true;
    // Two solids: the mask admitted the trigger row too, so check the collide bit, and one must be dynamic.
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    int la = std::countr_zero(static_cast<std::uint32_t>(p0->m_collisionFilterGroup));
    int lb = std::countr_zero(static_cast<std::uint32_t>(p1->m_collisionFilterGroup));
    return ((*collide)[la] >> lb) & 1u;
}

PhysicsWorld::Impl::Impl(const PhysicsSettings& s, const CollisionLayers& l) : settings(s), layers(l) {
    for (int i = 0; i < LAYER_COUNT; ++i) collideRows[i] = layers.CollideMask(i);
    filter.collide = &collideRows;
    broadphase.SetSwarmGroup(settings.swarmLayer >= 0 ? static_cast<int>(1u << settings.swarmLayer) : 0);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(settings.gravity));
    world.getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);
    // Overlaps are resolved with velocity, not by moving bodies apart silently: a ball teleported
    // into a pin must push it, as a ball driven by position has no velocity of its own.
    world.getSolverInfo().m_splitImpulse = false;
    // Bounds of sleeping and static bodies are refreshed by hand when they move (SetPose).
    world.setForceUpdateAllAabbs(false);
    querySphere = std::make_unique<btSphereShape>(1.0f);
    queryObject = std::make_unique<btCollisionObject>();
    queryObject->setCollisionShape(querySphere.get());
}

PhysicsWorld::Impl::~Impl() {
    // The world is destroyed after the records: take every object out of it first.
    for (auto& b : bodies)
        if (b.alive && b.inWorld) RemoveFromWorld(b);
}

BodyRecord* PhysicsWorld::Impl::Find(BodyId id) {
    if (id.index == 0 || id.index >= bodies.size()) return nullptr;
    BodyRecord& b = bodies[id.index];
    return b.alive && b.generation == id.generation ? &b : nullptr;
}

const BodyRecord* PhysicsWorld::Impl::Find(BodyId id) const {
    return const_cast<Impl*>(this)->Find(id);
}

PartRecord* PhysicsWorld::Impl::Find(PartId id) {
    if (id.index == 0 || id.index >= parts.size()) return nullptr;
    PartRecord& p = parts[id.index];
    return p.serial != 0 && p.serial == id.serial ? &p : nullptr;
}

const PartRecord* PhysicsWorld::Impl::Find(PartId id) const {
    return const_cast<Impl*>(this)->Find(id);
}

void PhysicsWorld::Impl::MarkDirty(std::uint32_t slot, bool shape, bool filterChange) {
    BodyRecord& b = bodies[slot];
    b.shapeDirty |= shape;
    b.filterDirty |= filterChange;
    if (!b.dirty) {
        b.dirty = true;
        dirty.push_back(slot);
    }
}

void PhysicsWorld::Impl::MarkPending(BodyRecord& b) {
    if (b.pending) return;
    b.pending = true;
    pending.push_back(static_cast<std::uint32_t>(&b - bodies.data()));
}

void PhysicsWorld::Impl::Flush() {
    // Rebuilding may not add to `dirty`, so walking it by index is safe.
    for (std::size_t i = 0; i < dirty.size(); ++i) {
        std::uint32_t slot = dirty[i];
        BodyRecord& b = bodies[slot];
        if (!b.alive || !b.dirty) continue;
        b.dirty = false;
        if (b.shapeDirty || !b.inWorld) {
            bool added = !b.inWorld;
            b.shapeDirty = b.filterDirty = false;
            Rebuild(slot);
            if (added) AddToWorld(b);
            // A new moving body wakes what it touches through Bullet's islands; a new static one
            // or a changed shape would leave sleeping neighbours resting on what is no longer there.
            if (!added || b.kind == BodyKind::Static) WakeAround(b);
        } else if (b.filterDirty) {
            b.filterDirty = false;
            ApplyFilter(b);
            world.refreshBroadphaseProxy(b.object.get());
            // New pairs need a narrow phase at once, or resting contacts would end and begin again.
            WakeAround(b);
        }
    }
    dirty.clear();
}

std::pair<int, int> PhysicsWorld::Impl::FilterWords(const BodyRecord& b) const {
    // A body without parts pairs with nothing.
    if (b.parts.empty()) return {0, 0};
    std::uint32_t mask =
        b.trigger ? layers.TriggerMask(b.layer) : (layers.CollideMask(b.layer) | layers.TriggerMask(b.layer));
    // The swarm pass keeps the solids of its layer apart; Bullet never sees those pairs.
    if (!b.trigger && b.layer == settings.swarmLayer) mask &= ~(1u << b.layer);
    return {static_cast<int>(1u << b.layer), static_cast<int>(mask)};
}

void PhysicsWorld::Impl::ApplyFilter(BodyRecord& b) {
    btBroadphaseProxy* proxy = b.object->getBroadphaseHandle();
    if (!proxy) return;
    auto [group, mask] = FilterWords(b);
    proxy->m_collisionFilterGroup = group;
    proxy->m_collisionFilterMask = mask;
}

void PhysicsWorld::Impl::AddToWorld(BodyRecord& b) {
    auto [group, mask] = FilterWords(b);
    if (btRigidBody* rb = b.Rigid()) world.addRigidBody(rb, group, mask);
    else world.addCollisionObject(b.object.get(), group, mask);
    b.inWorld = true;
    if (b.kind == BodyKind::Static) b.object->setActivationState(ISLAND_SLEEPING);
    else if (b.kind == BodyKind::Kinematic) b.object->setActivationState(DISABLE_DEACTIVATION);
    else b.object->activate(true);
    if (btRigidBody* rb = b.Rigid(); rb && b.kind == BodyKind::Dynamic) {
        rb->setGravity(b.useGravity ? world.getGravity() : btVector3(0, 0, 0));
    }
}

void PhysicsWorld::Impl::RemoveFromWorld(BodyRecord& b) {
    if (!b.inWorld) return;
    if (btRigidBody* rb = b.Rigid()) world.removeRigidBody(rb);
    else world.removeCollisionObject(b.object.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::UpdateMass(BodyRecord& b) {
    btRigidBody* rb = b.Rigid();
    if (!rb) return;
    if (b.kind == BodyKind::Kinematic) {
        rb->setMassProps(0, btVector3(0, 0, 0));
        // Bullet marks a massless body static; a kinematic body is moving, not static.
        rb->setCollisionFlags((rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        float mass = std::max(b.mass, 1e-7f);
        btVector3 inertia(mass, mass, mass);
        if (!b.parts.empty()) rb->getCollisionShape()->calculateLocalInertia(mass, inertia);
        rb->setCollisionFlags(rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->setMassProps(mass, inertia);
    }
    rb->updateInertiaTensor();
    UpdateFactors(b);
}

void PhysicsWorld::Impl::UpdateDamping(BodyRecord& b) {
    if (btRigidBody* rb = b.Rigid())
        rb->setDamping(DampingFor(b.drag, settings.fixedStep), DampingFor(b.angularDrag, settings.fixedStep));
}

void PhysicsWorld::Impl::UpdateFactors(BodyRecord& b) {
    if (btRigidBody* rb = b.Rigid()) {
        rb->setLinearFactor(Factors(b.constraints, 0));
        rb->setAngularFactor(Factors(b.constraints, 3));
        // A body that may not turn keeps no spin, and Bullet's gyroscopic term of no spin is
        // nothing: skip its solve, one 3 × 3 system per body and step.
        int flags = rb->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        if (!rb->getAngularFactor().isZero()) flags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        rb->setFlags(flags);
    }
}

void PhysicsWorld::Impl::WakeAround(const BodyRecord& b) {
    if (!b.object->getCollisionShape()) return;
    btVector3 lo, hi;
    b.object->getCollisionShape()->getAabb(b.object->getWorldTransform(), lo, hi);
    btVector3 slack(0.05f, 0.05f, 0.05f);
    wakes.emplace_back(lo - slack, hi + slack);
    // The body itself is among what its box finds; a moving one wakes now.
    if (b.kind == BodyKind::Dynamic) b.object->activate();
}

void PhysicsWorld::Impl::WakePending() {
    if (wakes.empty()) return;
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!o->isStaticOrKinematicObject()) o->activate();
            return true;
        }
    } waker;
    // A few boxes: a query each. Many (a swarm popping in, a gate taking thousands): one walk
    // over the swarm's balls, passing over those waking would not change, since a moving ball is
    // awake and its sleep clock at zero, and testing the rest against every box.
    constexpr std::size_t FEW_WAKES = 16;
    if (wakes.size() <= FEW_WAKES) {
        for (const auto& [lo, hi] : wakes) broadphase.aabbTest(lo, hi, waker);
    } else {
        broadphase.AabbTestEach(wakes, waker, [](const btBroadphaseProxy* proxy) {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return !(o->getActivationState() == ACTIVE_TAG && o->getDeactivationTime() == 0);
        });
    }
    wakes.clear();
}

btTransform PhysicsWorld::Impl::ObjectPose(const BodyRecord& b) const {
    const btTransform& t = b.object->getWorldTransform();
    return btTransform(t.getRotation(), t.getOrigin() - t.getBasis() * b.com);
}

void PhysicsWorld::Impl::SetBodyTransform(BodyRecord& b, const btTransform& objectPose) {
    btTransform t(objectPose.getRotation(), objectPose.getOrigin() + objectPose.getBasis() * b.com);
    b.object->setWorldTransform(t);
    // A body out of the world gets its bounds when it goes in: only one in it makes them stale.
    if (b.kind == BodyKind::Dynamic) {
        // A teleport: no interpolation from the old place.
        auto* rb = static_cast<btRigidBody*>(b.object.get());
        rb->setInterpolationWorldTransform(t);
        rb->activate();
        aabbsStale |= b.inWorld;
    } else if (b.kind == BodyKind::Kinematic) {
        // The old pose stays as the interpolation start, so the step gives the body its velocity.
        aabbsStale |= b.inWorld;
    } else if (b.inWorld) {
        world.updateSingleAabb(b.object.get());
    }
}

void PhysicsWorld::Impl::MoveAttached(const BodyRecord& parent) {
    if (parent.attached.empty()) return;
    btTransform pose = ObjectPose(parent);
    for (auto slot : parent.attached) {
        BodyRecord& t = bodies[slot];
        if (t.alive) SetBodyTransform(t, pose * t.attachLocal);
    }
}

} // namespace engine
