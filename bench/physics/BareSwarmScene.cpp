#include "bench/physics/BareSwarmScene.h"

#include "bench/physics/SwarmBenchScene.h"

#include <btBulletDynamicsCommon.h>

namespace swarm_bench {
namespace {

constexpr int Bit(int layer) { return 1 << layer; }

} // namespace

struct BareSwarmScene::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> balls;
    std::size_t firstAdded = 0;

    Impl() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 10;
        world.getSolverInfo().m_splitImpulse = false;
        world.setForceUpdateAllAabbs(false);
    }
    ~Impl() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    btRigidBody* AddBody(std::unique_ptr<btCollisionShape> shape, float mass, const btVector3& at, int group, int mask) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setOrigin(at);
        // The engine's defaults: friction 0.6, no damping for these bodies.
        info.m_friction = 0.6f;
        auto body = std::make_unique<btRigidBody>(info);
        btRigidBody* raw = body.get();
        world.addRigidBody(raw, group, mask);
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(body));
        return raw;
    }
    void AddStatic(std::unique_ptr<btCollisionShape> shape, const btVector3& at, int group, int mask, bool trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        object->setFriction(0.6f);
        world.addCollisionObject(object.get(), group, mask);
        object->setActivationState(ISLAND_SLEEPING);
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
    }
    btRigidBody* AddBall(float x, float z) {
        return AddBody(std::make_unique<btSphereShape>(BALL_RADIUS), 1.0f, btVector3(x, BALL_RADIUS, z),
                       Bit(LAYER_BALL), Bit(LAYER_BALL) | Bit(LAYER_PINS) | Bit(LAYER_TRIGGER));
    }
};

BareSwarmScene::BareSwarmScene(int n) : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    s.AddStatic(std::make_unique<btBoxShape>(btVector3(HALF_WIDTH + 4, 0.5f, GroundLength(n) * 0.5f)),
                btVector3(0, -0.5f, GroundZ(n)), Bit(LAYER_TRACK), Bit(LAYER_PINS), false);
    for (int g = 0; g < GATES; ++g)
        s.AddStatic(std::make_unique<btBoxShape>(btVector3(HALF_WIDTH, 1.5f, 0.25f)), btVector3(0, 1.5f, GateZ(n, g)),
                    Bit(LAYER_TRIGGER), Bit(LAYER_BALL), true);
    for (int p = 0; p < PIN_ROWS * PIN_COLUMNS; ++p) {
        float x, z;
        PinPlace(n, p, x, z);
        s.AddBody(std::make_unique<btCylinderShape>(btVector3(PIN_RADIUS, PIN_HEIGHT * 0.5f, PIN_RADIUS)), 1.0f,
                  btVector3(x, PIN_HEIGHT * 0.5f, z), Bit(LAYER_PINS),
                  Bit(LAYER_BALL) | Bit(LAYER_PINS) | Bit(LAYER_TRACK));
    }
    for (int i = 0; i < n; ++i) {
        float x, z;
        BallStart(i, x, z);
        s.balls.push_back(s.AddBall(x, z));
    }
}

BareSwarmScene::~BareSwarmScene() = default;

void BareSwarmScene::Step() {
    Impl& s = *impl_;
    float side = Sideways(step_++);
    for (btRigidBody* ball : s.balls) {
        ball->setLinearVelocity(btVector3(0, 0, 0));
        btTransform t = ball->getWorldTransform();
        const btVector3& p = t.getOrigin();
        t.setOrigin(btVector3(ClampX(p.x() + side), BALL_RADIUS, p.z() + FORWARD));
        ball->setWorldTransform(t);
        ball->setInterpolationWorldTransform(t);
        ball->activate();
    }
    s.world.stepSimulation(STEP, 0, STEP);
    touching = overlaps = 0;
    int manifolds = s.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = s.dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        ++touching;
        if (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse()) ++overlaps;
    }
}

void BareSwarmScene::AddBalls(int count) {
    Impl& s = *impl_;
    s.firstAdded = s.objects.size();
    for (int i = 0; i < count; ++i) s.AddBall(-30.0f - static_cast<float>(i % 10) * 1.2f, static_cast<float>(i / 10) * 1.2f);
}

void BareSwarmScene::RemoveAddedBalls() {
    Impl& s = *impl_;
    while (s.objects.size() > s.firstAdded) {
        s.world.removeRigidBody(static_cast<btRigidBody*>(s.objects.back().get()));
        s.objects.pop_back();
        s.shapes.pop_back();
    }
}

} // namespace swarm_bench
