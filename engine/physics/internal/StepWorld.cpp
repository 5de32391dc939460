#include "engine/physics/internal/StepWorld.h"

#include <cstring>

namespace engine {
namespace {

// Whether the solver, given `body` with no contact and no joint, would do nothing to it but add
// zeros to its velocities: a dynamic rigid body with no force or torque this step and no
// gyroscopic term to work out.
bool SolverLeavesAlone(const btCollisionObject* object) {
    const btRigidBody* body = btRigidBody::upcast(object);
    constexpr int GYROSCOPIC = BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD |
                               BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    return body && body->getInvMass() != 0 && !(body->getFlags() & GYROSCOPIC) && body->getTotalForce().isZero() &&
           body->getTotalTorque().isZero();
}

// What the solver's write-back makes of such a body: its velocities plus a change of zero, plus an
// external impulse of zero. The sums are kept (not skipped): they turn a negative zero positive.
void AddZeros(btCollisionObject* object) {
    btRigidBody* body = btRigidBody::upcast(object);
    const btVector3 zero(0, 0, 0);
    body->setLinearVelocity((body->getLinearVelocity() + zero) + zero);
    body->setAngularVelocity((body->getAngularVelocity() + zero) + zero);
    body->setCompanionId(-1);
}

} // namespace

bool StepWorld::Swept(const btRigidBody& body) const {
    return getDispatchInfo().m_useContinuous && body.getCcdSquareMotionThreshold() != 0;
}

void StepWorld::applyGravity() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        // Adding a zero force (of either sign) to the force sum leaves it as it was.
        if (body->isActive() && !body->getGravity().isZero()) body->applyGravity();
    }
}

void StepWorld::synchronizeMotionStates() {
    // Bullet's pass only calls the bodies' motion states; the engine reads poses itself and gives
    // no body one (a body given one would need Bullet's own pass back).
}

void StepWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        // Bullet's test (continuous detection on, a threshold set, the move past it) fails at its
        // second term for a body without a threshold, having set the hit fraction and nothing else.
        if (Swept(*body))
            createPredictiveContactsInternal(&m_nonStaticRigidBodies[i], 1, timeStep);
        else
            body->setHitFraction(1.f);
    }
}

void StepWorld::predictUnconstraintMotion(btScalar timeStep) {
    predicted_.resize(static_cast<std::size_t>(m_nonStaticRigidBodies.size()));
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        // Damping multiplies each velocity by a power of (1 - damping): by exactly 1 with no
        // damping, and a zero velocity stays the same zero. Bullet's extra damping (a
        // construction option) is never switched on here.
        bool linear = body->getLinearDamping() != 0 && !body->getLinearVelocity().isZero();
        bool angular = body->getAngularDamping() != 0 && !body->getAngularVelocity().isZero();
        if (linear || angular) body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        predicted_[static_cast<std::size_t>(i)] = {body->getLinearVelocity(), body->getAngularVelocity()};
    }
}

void StepWorld::integrateTransforms(btScalar timeStep) {
    // Bodies come and go only between steps, so the places still match; a step that did not
    // predict (a caller of Bullet's stages of its own) is integrated by Bullet.
    if (predicted_.size() != static_cast<std::size_t>(m_nonStaticRigidBodies.size()) ||
        m_applySpeculativeContactRestitution) {
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        predicted_.clear();
        return;
    }
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (Swept(*body)) {
            // A swept body may be stopped short: Bullet's own integration.
            integrateTransformsInternal(&m_nonStaticRigidBodies[i], 1, timeStep);
            continue;
        }
        body->setHitFraction(1.f);
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        // The prediction is the same function of the same pose and velocities, bit for bit, when
        // the solver changed neither velocity (it never moves a pose with split impulses off).
        const Predicted& p = predicted_[static_cast<std::size_t>(i)];
        btTransform next;
        if (std::memcmp(&p.linear, &body->getLinearVelocity(), sizeof(btVector3)) == 0 &&
            std::memcmp(&p.angular, &body->getAngularVelocity(), sizeof(btVector3)) == 0)
            next = body->getInterpolationWorldTransform();
        else
            body->predictIntegratedTransform(timeStep, next);
        body->proceedToTransform(next);
    }
    predicted_.clear();
}

void StepWorld::solveConstraints(btContactSolverInfo& info) {
    // Joints, unsplit islands, islands solved one by one or split impulses: Bullet's own way.
    if (getNumConstraints() > 0 || !m_islandManager->getSplitIslands() || info.m_minimumSolverBatchSize <= 1 ||
        info.m_splitImpulse) {
        btDiscreteDynamicsWorld::solveConstraints(info);
        return;
    }
    batches_.info = &info;
    batches_.solver = m_constraintSolver;
    batches_.dispatcher = getDispatcher();
    batches_.drawer = getDebugDrawer();
    batches_.bodies.resize(0);
    batches_.manifolds.resize(0);
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    m_islandManager->buildAndProcessIslands(getDispatcher(), this, &batches_);
    batches_.Solve();
    m_constraintSolver->allSolved(info, getDebugDrawer());
}

void StepWorld::Batches::processIsland(btCollisionObject** islandBodies, int numBodies,
                                       btPersistentManifold** islandManifolds, int numManifolds, int islandId) {
    if (islandId < 0) {
        solver->solveGroup(islandBodies, numBodies, islandManifolds, numManifolds, nullptr, 0, *info, drawer,
                           dispatcher);
        return;
    }
    // A batch is cut by its count of contacts alone, so bodies taken out leave every batch as it was.
    for (int i = 0; i < numBodies; ++i) {
        if (numManifolds == 0 && SolverLeavesAlone(islandBodies[i])) AddZeros(islandBodies[i]);
        else bodies.push_back(islandBodies[i]);
    }
    for (int i = 0; i < numManifolds; ++i) manifolds.push_back(islandManifolds[i]);
    if (manifolds.size() > info->m_minimumSolverBatchSize) Solve();
}

void StepWorld::Batches::Solve() {
    solver->solveGroup(bodies.size() ? &bodies[0] : nullptr, bodies.size(), manifolds.size() ? &manifolds[0] : nullptr,
                       manifolds.size(), nullptr, 0, *info, drawer, dispatcher);
    bodies.resize(0);
    manifolds.resize(0);
}

} // namespace engine
