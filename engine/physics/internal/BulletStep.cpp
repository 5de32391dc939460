// One fixed step: forces in, Bullet's step, then the contact pairs that began and ended and the
// dynamic bodies that moved. Buffers live in the world and are reused, so a step allocates nothing
// once they have grown to the scene's size.
#include "engine/physics/internal/BulletWorld.h"

#include <algorithm>

namespace engine {
namespace {

// The lower serial goes into the upper 32 bits, so argument order does not matter: serials 7 and 3
// give (3 << 32) | 7 either way. DiffTouching reads both serials back out of the key.
std::uint64_t PairKey(std::uint32_t serialA, std::uint32_t serialB) {
    return serialA < serialB ? (std::uint64_t(serialA) << 32) | serialB : (std::uint64_t(serialB) << 32) | serialA;
}

} // namespace

void PhysicsWorld::Impl::ApplyPending(float dt) {
    // Forces act over the step like Bullet's own forces would (velocity changes before the solver),
    // and impulses only now, so the velocity a caller reads stays unchanged until the step.
    for (auto slot : pending) {
        BodyRecord& b = bodies[slot];
        // Clearing the flag makes a slot listed twice count once, and a body that died after being
        // queued is passed over.
        if (!b.alive || !b.pending) continue;
        b.pending = false;
        btRigidBody* rb = b.Rigid();
        if (rb && b.kind == BodyKind::Dynamic) {
            btScalar invMass = rb->getInvMass();
            // Force and acceleration scale with dt, impulse and velocity change do not. With mass
            // 2 and dt 0.02, a force of 10 adds 0.1 to the velocity, an impulse of 10 adds 5.
            btVector3 dv = (b.force * invMass + b.accel) * dt + b.impulse * invMass + b.velocityChange;
            rb->setLinearVelocity(rb->getLinearVelocity() + dv * rb->getLinearFactor());
            const btMatrix3x3& invI = rb->getInvInertiaTensorWorld();
            btVector3 dw = (invI * b.torque + b.angularAccel) * dt + invI * b.angularImpulse + b.angularChange;
            rb->setAngularVelocity(rb->getAngularVelocity() + dw * rb->getAngularFactor());
            // Bullet does not integrate a sleeping body, so without this the new velocity would
            // move nothing.
            rb->activate();
        }
        // Cleared for kinematic bodies too, so nothing queued now can take effect if the body
        // later becomes dynamic.
        b.force = b.accel = b.impulse = b.velocityChange = btVector3(0, 0, 0);
        b.torque = b.angularAccel = b.angularImpulse = b.angularChange = btVector3(0, 0, 0);
    }
    pending.clear();
}

void PhysicsWorld::Impl::CollectTouching() {
    touching.clear();
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        // Bullet keeps a manifold while the bounding boxes overlap, so one without points means
        // near, not touching.
        if (n == 0) continue;
        const BodyRecord& b0 = bodies[static_cast<std::uint32_t>(m->getBody0()->getUserIndex())];
        const BodyRecord& b1 = bodies[static_cast<std::uint32_t>(m->getBody1()->getUserIndex())];
        if (b0.parts.empty() || b1.parts.empty()) continue;
        bool trigger = b0.trigger || b1.trigger;
        bool split = b0.parts.size() > 1 || b1.parts.size() > 1;
        std::uint32_t lastA = 0, lastB = 0;
        // With one part on each side every point names the same pair, so a single pass is enough.
        for (int p = 0; p < (split ? n : 1); ++p) {
            // A compound reports which child each point belongs to: one pair per pair of children.
            std::uint32_t a = b0.parts.size() > 1 ? PartOfChild(b0, m->getContactPoint(p).m_index0) : b0.parts[0];
            std::uint32_t b = b1.parts.size() > 1 ? PartOfChild(b1, m->getContactPoint(p).m_index1) : b1.parts[0];
            if (p > 0 && a == lastA && b == lastB) continue;
            lastA = a;
            lastB = b;
            std::uint32_t sa = parts[a].serial, sb = parts[b].serial;
            // With sa = 9 and sb = 4 the key starts with 4, slotLo is b and swapped is true, which
            // later tells DiffTouching to turn the normal round.
            bool swapped = sa > sb;
            touching.push_back({PairKey(sa, sb), swapped ? b : a, swapped ? a : b, static_cast<std::uint32_t>(i),
                                trigger, swapped});
        }
    }
    std::sort(touching.begin(), touching.end(),
              [](const TouchRecord& x, const TouchRecord& y) { return x.key < y.key; });
}

// Merges two lists sorted by key: a key found only in `previous` has ended, one found only in
// `touching` has begun, and one in both yields no event. It must run before the manifolds change
// again, because the records refer to them by index.
void PhysicsWorld::Impl::DiffTouching() {
    events.clear();
    begins.clear();
    points.clear();
    // A slot can be freed or reused between steps, so the serial stored in the key is compared
    // with the slot's current one. The higher serial sits in the key's low half.
    auto alive = [this](std::uint32_t slot, std::uint64_t key, bool high) {
        std::uint32_t serial = high ? std::uint32_t(key) : std::uint32_t(key >> 32);
        return parts[slot].serial == serial;
    };
    auto end = [&](const TouchRecord& r) {
        // A part that went away took its contacts with it: nobody hears of them again.
        if (!alive(r.slotLo, r.key, false) || !alive(r.slotHi, r.key, true)) return;
        PhysicsEvent e{r.trigger ? PhysicsEventKind::TriggerEnd : PhysicsEventKind::CollisionEnd,
                       {r.slotLo, parts[r.slotLo].serial}, {r.slotHi, parts[r.slotHi].serial},
                       parts[r.slotLo].user, parts[r.slotHi].user};
        events.push_back(e);
    };
    auto begin = [&](std::size_t first, std::size_t last) {
        const TouchRecord& r = touching[first];
        PhysicsEvent e{r.trigger ? PhysicsEventKind::TriggerBegin : PhysicsEventKind::CollisionBegin,
                       {r.slotLo, parts[r.slotLo].serial}, {r.slotHi, parts[r.slotHi].serial},
                       parts[r.slotLo].user, parts[r.slotHi].user};
        const BodyRecord& lo = bodies[parts[r.slotLo].body];
        const BodyRecord& hi = bodies[parts[r.slotHi].body];
        // The solver has already altered the velocities of bodies that hit, so the approach speed
        // comes from the values saved before the step. It is hi relative to lo: 1 against 3 along
        // an axis gives -2.
        e.relativeVelocity = FromBt(hi.preStepVelocity - lo.preStepVelocity);
        if (!r.trigger) {
            // The event refers to its points by index, so it stays valid when `points` grows.
            e.firstPoint = static_cast<std::uint32_t>(points.size());
            for (std::size_t k = first; k < last; ++k) {
                const TouchRecord& t = touching[k];
                btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(static_cast<int>(t.manifold));
                const BodyRecord& b0 = bodies[static_cast<std::uint32_t>(m->getBody0()->getUserIndex())];
                const BodyRecord& b1 = bodies[static_cast<std::uint32_t>(m->getBody1()->getUserIndex())];
                // Undoes the ordering by serial, giving the part expected on the manifold's body 0
                // and body 1.
                std::uint32_t want0 = t.swapped ? t.slotHi : t.slotLo, want1 = t.swapped ? t.slotLo : t.slotHi;
                for (int p = 0; p < m->getNumContacts(); ++p) {
                    const btManifoldPoint& pt = m->getContactPoint(p);
                    if (b0.parts.size() > 1 && PartOfChild(b0, pt.m_index0) != want0) continue;
                    if (b1.parts.size() > 1 && PartOfChild(b1, pt.m_index1) != want1) continue;
                    // Bullet's normal points from body 1 to body 0; the event's from b to a.
                    btVector3 n = t.swapped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
                    points.push_back({FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                                      FromBt(n), pt.getDistance()});
                }
            }
            e.pointCount = static_cast<std::uint32_t>(points.size()) - e.firstPoint;
        }
        begins.push_back(e);
    };

    std::size_t i = 0, j = 0;
    // With previous keys 2, 5 and touching keys 5, 5, 8, pair 2 ends, 5 carries on and 8 begins.
    // Equal keys are consumed as one run.
    while (i < previous.size() || j < touching.size()) {
        std::size_t run = j;
        if (j < touching.size())
            while (run < touching.size() && touching[run].key == touching[j].key) ++run;
        // The bounds are tested first, so neither list is read past its end.
        if (j >= touching.size() || (i < previous.size() && previous[i].key < touching[j].key)) {
            end(previous[i++]);
        } else if (i >= previous.size() || touching[j].key < previous[i].key) {
            begin(j, run);
            j = run;
        } else {
            ++i;
            j = run;
        }
    }
    // Ends come before begins in the final list, whatever their keys.
    events.insert(events.end(), begins.begin(), begins.end());
    // Keep one record per pair for the next diff.
    previous.clear();
    // The kept record is this step's, so a later end event takes its trigger or collision kind
    // from the last step in which the pair touched.
    for (std::size_t k = 0; k < touching.size(); ++k)
        if (k == 0 || touching[k].key != touching[k - 1].key) previous.push_back(touching[k]);
}

void PhysicsWorld::Impl::CollectMoved() {
    moved.clear();
    for (auto slot : moving) {
        BodyRecord& b = bodies[slot];
        // Sleeping and kinematic bodies are left out, so a caller must keep the last pose it got
        // for a sleeping body.
        if (b.kind != BodyKind::Dynamic || !b.object->isActive() || !b.inWorld) continue;
        btTransform pose = ObjectPose(b);
        moved.push_back({IdOf(slot), b.user, FromBt(pose.getOrigin()), FromBt(pose.getRotation())});
        MoveAttached(b);
    }
}

// The order matters: rebuilds and wakes come before forces, and poses are collected after the
// swarm pass so that they include its corrections.
void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    w.Flush();
    w.WakePending();
    w.ApplyPending(dt);
    for (auto slot : w.moving) {
        BodyRecord& b = w.bodies[slot];
        // Taken after ApplyPending, so queued impulses count towards the reported impact velocity.
        // `moving` holds no static bodies, for which Rigid() would return null.
        b.preStepVelocity = b.Rigid()->getLinearVelocity();
    }
    // Exactly one internal step of dt: no sub-stepping and no interpolation.
    w.world.stepSimulation(dt, 0, dt);
    w.aabbsStale = false;
    // Reset here because the pass may be skipped, and the count must then read zero.
    w.swarmPairCount = 0;
    if (w.settings.swarmLayer >= 0) w.SeparateSwarm();
    w.CollectMoved();
    w.CollectTouching();
    w.DiffTouching();
}

// These spans view buffers that the next Step clears and refills, so callers must copy what they
// want to keep.
std::span<const PhysicsEvent> PhysicsWorld::Events() const { return impl_->events; }
std::span<const ContactPoint> PhysicsWorld::EventPoints() const { return impl_->points; }
std::span<const BodyPose> PhysicsWorld::MovedBodies() const { return impl_->moved; }
// After the diff `previous` holds one record per pair, trigger pairs included, whereas `touching`
// may repeat a key.
std::size_t PhysicsWorld::TouchingPairCount() const { return impl_->previous.size(); }
std::size_t PhysicsWorld::SwarmPairCount() const { return impl_->swarmPairCount; }

} // namespace engine
