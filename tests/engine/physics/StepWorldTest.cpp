// The engine's Bullet world against Bullet's own: the stages it leaves out for bodies they cannot
// change must leave every body where Bullet's own step would, to the last bit.
#include "engine/physics/internal/StepWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace engine {
namespace {

constexpr btScalar STEP = 0.02f;

// One world with the bodies every stage it changes has to get right: a falling ball landing on
// the floor (gravity, contacts), swarm balls (no gravity, damped turning they never have, axes
// locked, a velocity set each step; one touching the floor, the others nothing), a spinning
// damped box, a fast body with a CCD threshold heading for a wall, a body left to fall asleep,
// and a kinematic body.
struct Scene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btSphereShape sphere{0.5f};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape floor{btVector3(50, 0.5f, 50)};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> balls, all;

    explicit Scene(bool stepWorld) {
        if (stepWorld) world = std::make_unique<StepWorld>(&dispatcher, &broadphase, &solver, &configuration);
        else world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &configuration);
        world->setGravity(btVector3(0, -9.81f, 0));
        world->getSolverInfo().m_splitImpulse = false;  // as the engine has it
        auto ground = std::make_unique<btCollisionObject>();
        ground->setCollisionShape(&floor);
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world->addCollisionObject(ground.get());
        objects.push_back(std::move(ground));
        auto wall = std::make_unique<btCollisionObject>();
        wall->setCollisionShape(&box);
        wall->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(20, 3, 0)));
        world->addCollisionObject(wall.get());
        objects.push_back(std::move(wall));

        Add(&sphere, {0, 3, 0}, 1);                      // falls and lands
        for (int i = 0; i < 4; ++i) {                    // the swarm's balls, the first on the floor
            btRigidBody* b = Add(&sphere, {float(i) * 0.9f - 1.4f, i == 0 ? 0.5f : 5.0f, 5}, 1);
            b->setGravity(btVector3(0, 0, 0));
            b->setDamping(0, 0.4f);
            b->setLinearFactor(btVector3(1, 0, 1));
            b->setAngularFactor(btVector3(0, 0, 0));
            // As the engine sets a body that may not turn: no gyroscopic term.
            b->setFlags(b->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
            balls.push_back(b);
        }
        btRigidBody* spinner = Add(&box, {5, 4, 0}, 2);  // turns, damped both ways
        spinner->setDamping(0.3f, 0.5f);
        spinner->setAngularVelocity(btVector3(1, 4, -2));
        btRigidBody* bullet = Add(&sphere, {10, 3, 0}, 0.2f);  // swept, into the wall
        bullet->setGravity(btVector3(0, 0, 0));
        bullet->setLinearVelocity(btVector3(400, 0, 0));
        bullet->setCcdMotionThreshold(0.1f);
        bullet->setCcdSweptSphereRadius(0.2f);
        Add(&box, {-6, 0.5f, 0}, 1);                     // rests on the floor, then sleeps
        btRigidBody* mover = Add(&box, {-10, 0.5f, -10}, 0);
        mover->setCollisionFlags(mover->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        mover->setActivationState(DISABLE_DEACTIVATION);
    }

    btRigidBody* Add(btCollisionShape* shape, btVector3 at, btScalar mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        auto body = std::make_unique<btRigidBody>(info);
        world->addRigidBody(body.get());
        all.push_back(body.get());
        objects.push_back(std::move(body));
        return all.back();
    }

    void Step(int n) {
        // The swarm's balls steered as the game steers them: a new velocity every step.
        // Zeros of both signs among them: the solver's sums make every one positive.
        for (std::size_t i = 0; i < balls.size(); ++i) {
            float across = n % 5 == 0 ? -0.0f : float(n % 7) - 3;
            balls[i]->setLinearVelocity(btVector3(across, -0.0f, 2 + float(i)));
            balls[i]->setAngularVelocity(btVector3(-0.0f, 0, -0.0f));
            balls[i]->activate();
        }
        btRigidBody* mover = all.back();
        btTransform t = mover->getWorldTransform();
        t.setOrigin(t.getOrigin() + btVector3(0.05f, 0, 0));
        mover->setWorldTransform(t);
        world->stepSimulation(STEP, 0, STEP);
    }
};

bool SameBits(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }

TEST(StepWorld, StepsEveryBodyExactlyAsBulletsOwnWorld) {
    Scene bullet(false), ours(true);
    for (int n = 0; n < 300; ++n) {
        bullet.Step(n);
        ours.Step(n);
        for (std::size_t i = 0; i < bullet.all.size(); ++i) {
            const btRigidBody& a = *bullet.all[i];
            const btRigidBody& b = *ours.all[i];
            SCOPED_TRACE(testing::Message() << "step " << n << ", body " << i);
            ASSERT_TRUE(SameBits(&a.getWorldTransform(), &b.getWorldTransform(), sizeof(btTransform)));
            ASSERT_TRUE(SameBits(&a.getInterpolationWorldTransform(), &b.getInterpolationWorldTransform(), sizeof(btTransform)));
            ASSERT_TRUE(SameBits(&a.getLinearVelocity(), &b.getLinearVelocity(), sizeof(btVector3)));
            ASSERT_TRUE(SameBits(&a.getAngularVelocity(), &b.getAngularVelocity(), sizeof(btVector3)));
            ASSERT_EQ(a.getActivationState(), b.getActivationState());
            ASSERT_EQ(a.getHitFraction(), b.getHitFraction());
        }
        ASSERT_EQ(bullet.dispatcher.getNumManifolds(), ours.dispatcher.getNumManifolds()) << "step " << n;
    }
    // The scene did what it is for: the ball landed, the swept body was stopped by the wall
    // rather than passing through it, and the resting box went to sleep.
    EXPECT_NEAR(ours.all[0]->getWorldTransform().getOrigin().y(), 0.5f, 0.05f);
    EXPECT_LT(ours.all[6]->getWorldTransform().getOrigin().x(), 20.0f);
    EXPECT_EQ(ours.all[7]->getActivationState(), ISLAND_SLEEPING);
}

} // namespace
} // namespace engine
