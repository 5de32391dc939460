#include "engine/physics/internal/StepWorld.h"

namespace engine {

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
        if (getDispatchInfo().m_useContinuous && body->getCcdSquareMotionThreshold() != 0)
            createPredictiveContactsInternal(&m_nonStaticRigidBodies[i], 1, timeStep);
        else
            body->setHitFraction(1.f);
    }
}

void StepWorld::predictUnconstraintMotion(btScalar timeStep) {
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
    }
}

} // namespace engine
