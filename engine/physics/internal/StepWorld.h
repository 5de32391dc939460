#pragma once
// Private to engine/physics: Bullet's discrete world without the per-body stages that do nothing
// for the engine's bodies. The engine gives no body a motion state, a swept-sphere (CCD) threshold,
// a force through Bullet or a constraint, and most of its bodies (a swarm's balls) have no gravity;
// Bullet still walks every body in each of those stages, a swarm of thousands included. Every
// stage here leaves each body exactly as Bullet's own would, bit for bit.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

class StepWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    /// Bullet's gravity pass adds each body's gravity to its force: nothing to add for a body
    /// whose gravity is zero.
    void applyGravity() override;
    /// No body has a motion state to tell.
    void synchronizeMotionStates() override;
    /// Bullet's batching of islands into the solver, with the bodies alone in an island of no
    /// contacts and no force kept out of it: for them the solver only adds zeros to their velocities.
    void solveConstraints(btContactSolverInfo& info) override;

protected:
    /// Bullet predicts every body's move to look for a swept contact; only a body with a CCD
    /// threshold can have one, the others only get their hit fraction reset.
    void createPredictiveContacts(btScalar timeStep) override;
    /// Bullet's prediction, with the damping left out where it cannot change a velocity (no
    /// damping, or no velocity to damp): two powers per body and step.
    void predictUnconstraintMotion(btScalar timeStep) override;
    /// Bullet's integration, taking the move predicted before the solver where the solver left the
    /// velocities it was predicted from exactly as they were (a body that touched nothing).
    void integrateTransforms(btScalar timeStep) override;

private:
    /// Whether Bullet sweeps `body` through its move (continuous detection on, a threshold set).
    bool Swept(const btRigidBody& body) const;

    /// The velocities each body's prediction was made from, by its place in m_nonStaticRigidBodies.
    struct Predicted {
        btVector3 linear, angular;
    };
    std::vector<Predicted> predicted_;

    /// Islands gathered into batches of at least the solver's batch size in contacts, in Bullet's order.
    struct Batches : btSimulationIslandManager::IslandCallback {
        btContactSolverInfo* info = nullptr;
        btConstraintSolver* solver = nullptr;
        btDispatcher* dispatcher = nullptr;
        btIDebugDraw* drawer = nullptr;
        btAlignedObjectArray<btCollisionObject*> bodies;
        btAlignedObjectArray<btPersistentManifold*> manifolds;

        void processIsland(btCollisionObject** islandBodies, int numBodies, btPersistentManifold** islandManifolds,
                           int numManifolds, int islandId) override;
        /// Solves the batch gathered so far.
        void Solve();
    };
    Batches batches_;
};

} // namespace engine
