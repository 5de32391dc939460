// Bodies moving between Bullet and the swarm solver. A swarm ball keeps its body record and its
// Bullet body, out of Bullet's world: the solver's arrays hold its pose and velocity while it is
// there, and hand them back when it leaves (made kinematic, given a second part, moved to another
// layer, or the solver switched off).
#include "engine/physics/internal/BulletWorld.h"

namespace engine {

bool PhysicsWorld::Impl::WantsSwarm(const BodyRecord& b) const {
    if (settings.swarmLayer < 0 || settings.swarmSolver != SwarmSolverKind::Solver) return false;
    if (b.kind != BodyKind::Dynamic || b.trigger || b.layer != settings.swarmLayer || b.parts.size() != 1) return false;
    const ShapeDesc& d = parts[b.parts[0]].desc;
    return d.kind == ShapeKind::Sphere && d.center == Vector3(0);
}

void PhysicsWorld::Impl::EnterSwarm(std::uint32_t slot) {
    BodyRecord& b = bodies[slot];
    const btRigidBody* rb = b.Rigid();
    const btTransform& t = rb->getWorldTransform();
    const PartRecord& p = parts[b.parts[0]];
    const auto place = swarm.Add(slot, b.parts[0], FromBt(t.getOrigin()), std::max(std::abs(p.desc.radius), 1e-4f));
    b.swarm = static_cast<int>(place);
    swarm.velocity[place] = FromBt(rb->getLinearVelocity());
    swarm.spin[place] = FromBt(rb->getAngularVelocity());
    swarm.rotation[place] = FromBt(t.getRotation());
    SyncSwarmSphere(b);
}

void PhysicsWorld::Impl::LeaveSwarm(BodyRecord& b) {
    if (b.swarm < 0) return;
    const auto place = static_cast<std::uint32_t>(b.swarm);
    btRigidBody* rb = b.Rigid();
    const SwarmCentre& c = swarm.at[place];
    btTransform t(ToBt(swarm.rotation[place]), btVector3(c.x, c.y, c.z));
    rb->setWorldTransform(t);
    rb->setInterpolationWorldTransform(t);
    rb->setLinearVelocity(ToBt(swarm.velocity[place]));
    rb->setAngularVelocity(ToBt(swarm.spin[place]));
    if (std::uint32_t moved = swarm.Remove(place)) bodies[moved].swarm = static_cast<int>(place);
    b.swarm = -1;
}

void PhysicsWorld::Impl::SyncSwarmSphere(const BodyRecord& b) {
    if (b.swarm < 0) return;
    const auto place = static_cast<std::size_t>(b.swarm);
    const btRigidBody* rb = b.Rigid();
    swarm.at[place].invMass = rb->getInvMass();
    const btVector3& f = rb->getLinearFactor();
    std::uint8_t flags = 0;
    if (f.x() != 0) flags |= SwarmSolver::FREE_X;
    if (f.y() != 0) flags |= SwarmSolver::FREE_Y;
    if (f.z() != 0) flags |= SwarmSolver::FREE_Z;
    if (b.useGravity) flags |= SwarmSolver::GRAVITY;
    swarm.flags[place] = flags;
    // The engine's drag: the velocity divided by (1 + drag × step) each step.
    swarm.keep[place] = b.drag > 0 ? 1.0f / (1.0f + b.drag * settings.fixedStep) : 1.0f;
    if (b.constraints & FREEZE_ROTATION) swarm.spin[place] = Vector3(0);
}

} // namespace engine
