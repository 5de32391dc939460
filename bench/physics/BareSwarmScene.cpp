/*
 * Runs a ball swarm directly on a Bullet world and counts the touching pairs left by a step. The
 * constructor fills the world for one layout; after that Step drives the grid and resting layouts,
 * while StepSwarm drives the packed one and relies on the lastPos and pins that BuildPacked fills.
 * Balls move by having their transforms overwritten, and Bullet then finds and solves the contacts
 * in a single step. Results are read from the dispatcher's contact manifolds, so they must be read
 * before bodies are removed. Impl owns the bodies and shapes; balls and pins merely point at them.
 */
#include "bench/physics/BareSwarmScene.h"

#include "bench/physics/SwarmBenchScene.h"

#include "game/swarm/SwarmMovement.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace swarm_bench {
namespace {

constexpr int Bit(int layer) { return 1 << layer; }

} // namespace

// Declaration order carries the lifetimes. The world holds pointers to the four members above it,
// so it is built after them and destroyed before them. Bodies point at their shapes, so objects
// stands after shapes and is destroyed first.
struct BareSwarmScene::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> balls;
    std::vector<btVector3> lastPos;  // each ball's place at its previous step (packed swarm)
    std::vector<btRigidBody*> pins;  // standing pins of the packed swarm's track
    // Size of objects before the latest batch of added balls; RemoveAddedBalls pops back to it.
    std::size_t firstAdded = 0;

    Impl() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 10;
        world.getSolverInfo().m_splitImpulse = false;
        // Bounds are now refreshed for active objects only, so a teleported ball must be activated
        // before the step or the broadphase keeps its old place.
        world.setForceUpdateAllAabbs(false);
    }
    ~Impl() {
        // The objects are destroyed before the world, so they are detached here; otherwise the
        // world would still point at freed bodies.
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    // Creates a body, registers it and takes ownership of it and its shape. A call appends exactly
    // one entry to shapes and one to objects, which RemoveAddedBalls depends on. Bullet's default
    // filter pairs two objects only if each one's mask holds the other's group, so a new pairing
    // needs both masks changed.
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
    // A trigger still gets contact manifolds, which is how CountTouching sees it, but
    // CF_NO_CONTACT_RESPONSE keeps the solver from pushing anything away from it.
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
    // The mask leaves out the track, so gravity pulls this ball and no ground holds it; Step
    // resets the height of the grid's balls.
    btRigidBody* AddBall(float x, float z) {
        return AddBody(std::make_unique<btSphereShape>(BALL_RADIUS), 1.0f, btVector3(x, BALL_RADIUS, z),
                       Bit(LAYER_BALL), Bit(LAYER_BALL) | Bit(LAYER_PINS) | Bit(LAYER_TRIGGER));
    }
    // The game's ball: no gravity, locked height and rotation, meeting balls, pins, walls and triggers.
    btRigidBody* AddSwarmBall(float x, float y, float z, float radius = BALL_RADIUS) {
        btRigidBody* b = AddBody(std::make_unique<btSphereShape>(radius), 1.0f, btVector3(x, y, z), Bit(LAYER_BALL),
                                 Bit(LAYER_BALL) | Bit(LAYER_PINS) | Bit(packed::LAYER_OBSTACLE) | Bit(LAYER_TRIGGER));
        // This has to follow AddBody, because addRigidBody gives the body the world's gravity. The
        // flag then keeps a later world.setGravity from bringing it back.
        b->setGravity(btVector3(0, 0, 0));
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setLinearFactor(btVector3(1, 0, 1));
        b->setAngularFactor(btVector3(0, 0, 0));
        return b;
    }
    void BuildPacked(int n);
    void BuildResting(int n);
    void KnockPins();
};

namespace {

// Damping that removes `drag` × step of the velocity per step, as the engine sets it.
float DampingFor(float drag) {
    // Bullet multiplies velocity by (1 - damping)^dt, so the wanted factor for one step is raised
    // to 1 / STEP. For drag 0.2, keep is 1 / 1.004 = 0.996, its 50th power is about 0.819, and the
    // damping is about 0.181.
    float keep = 1.0f / (1.0f + drag * STEP);
    return 1.0f - std::pow(keep, 1.0f / STEP);
}

} // namespace

void BareSwarmScene::Impl::BuildPacked(int n) {
    using namespace packed;
    // Keep this a float: GateZ and PinPlace also exist in swarm_bench with an int first parameter,
    // and the argument's type is what selects the packed versions below.
    float reach = Reach(n);
    float length = TrackLength(reach), middle = TrackZ(reach);
    AddStatic(std::make_unique<btBoxShape>(btVector3(TRACK_HALF_WIDTH + 1, 0.5f, length * 0.5f)), btVector3(0, -0.5f, middle),
              Bit(LAYER_TRACK), Bit(LAYER_PINS), false);
    // Box shapes take half sizes: a wall centred at x = 10.5 with half width 0.5 has its inner
    // face at 10, the TRACK_HALF_WIDTH that Start fits the balls into.
    for (float side : {-1.0f, 1.0f})
        AddStatic(std::make_unique<btBoxShape>(btVector3(0.5f, 1.5f, length * 0.5f)),
                  btVector3(side * (TRACK_HALF_WIDTH + 0.5f), 1.5f, middle), Bit(LAYER_OBSTACLE),
                  Bit(LAYER_BALL) | Bit(LAYER_PINS), false);
    // The two boxes of a pair span 0.2 to 9.8 on either side, so a ball of radius 0.5 running down
    // the middle overlaps both and counts as two trigger pairs.
    for (int g = 0; g < GATES; ++g)
        for (float side : {-1.0f, 1.0f})
            AddStatic(std::make_unique<btBoxShape>(btVector3(GATE_HALF_X, GATE_HALF_Y, GATE_HALF_Z)),
                      btVector3(side * GATE_X, GATE_Y, GateZ(reach, g)), Bit(LAYER_TRIGGER), Bit(LAYER_BALL), true);
    for (int p = 0; p < PINS; ++p) {
        float x, z;
        PinPlace(reach, p, x, z);
        // A capsule off its object's origin: a compound turning about the capsule's centre.
        auto compound = std::make_unique<btCompoundShape>(true, 1);
        // Bullet's capsule height excludes the round ends: 1.6 - 2 * 0.26 = 1.08.
        auto capsule = std::make_unique<btCapsuleShape>(PIN_CAPSULE_RADIUS, PIN_CAPSULE_HEIGHT - 2 * PIN_CAPSULE_RADIUS);
        // The compound stores a bare pointer to its child, so the capsule must be kept alive in
        // shapes as well.
        compound->addChildShape(btTransform::getIdentity(), capsule.get());
        shapes.push_back(std::move(capsule));
        btRigidBody* pin = AddBody(std::move(compound), PIN_MASS, btVector3(x, PIN_CENTRE, z), Bit(LAYER_PINS),
                                   Bit(LAYER_BALL) | Bit(LAYER_PINS) | Bit(LAYER_TRACK) | Bit(LAYER_OBSTACLE));
        pin->setDamping(DampingFor(PIN_DRAG), DampingFor(PIN_ANGULAR_DRAG));
        pins.push_back(pin);
    }
    // balls and lastPos share indices; whatever adds to or erases from one must do the same to the
    // other.
    for (Point p : Start(n)) {
        balls.push_back(AddSwarmBall(p.x, BALL_RADIUS, p.z));
        lastPos.emplace_back(p.x, BALL_RADIUS, p.z);
    }
}

// The balls' mask holds the track alone, so they rest on the ground without being tested against
// each other.
void BareSwarmScene::Impl::BuildResting(int n) {
    AddStatic(std::make_unique<btBoxShape>(btVector3(HALF_WIDTH + 4, 0.5f, GroundLength(n) * 0.5f)), btVector3(0, -0.5f, GroundZ(n)),
              Bit(LAYER_TRACK), Bit(LAYER_BALL), false);
    for (int i = 0; i < n; ++i) {
        float x, z;
        BallStart(i, x, z);
        btRigidBody* ball = AddBody(std::make_unique<btSphereShape>(BALL_RADIUS), 1.0f, btVector3(x, BALL_RADIUS, z),
                                    Bit(LAYER_BALL), Bit(LAYER_TRACK));
        // A swarm never sleeps: the floor is the cost of bodies that stay awake.
        ball->setActivationState(DISABLE_DEACTIVATION);
        balls.push_back(ball);
    }
}

// Works on the manifolds of the step just run. Pins and balls are first collected and only then
// changed, because refreshing a proxy or removing a body can drop manifolds while the loop is
// still indexing them.
void BareSwarmScene::Impl::KnockPins() {
    using namespace packed;
    std::vector<btRigidBody*> knocked;
    std::vector<const btCollisionObject*> lost;
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // A manifold can exist for a pair whose bounds overlap while the shapes do not touch.
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (a->getBroadphaseHandle()->m_collisionFilterGroup != Bit(LAYER_PINS)) std::swap(a, b);
        if (a->getBroadphaseHandle()->m_collisionFilterGroup != Bit(LAYER_PINS) ||
            b->getBroadphaseHandle()->m_collisionFilterGroup != Bit(LAYER_BALL))
            continue;
        // A standing pin has met no ball before: every ball touching it now has just hit it.
        auto* pin = const_cast<btRigidBody*>(static_cast<const btRigidBody*>(a));
        if (std::find(knocked.begin(), knocked.end(), pin) == knocked.end()) knocked.push_back(pin);
        // A ball touching two pins is listed twice, which does no harm since the list is only
        // searched.
        lost.push_back(b);
    }
    for (btRigidBody* pin : knocked) {
        btBroadphaseProxy* proxy = pin->getBroadphaseHandle();
        // Leaving LAYER_PINS takes the pin out of the balls' masks and out of the test above, so
        // it cannot be knocked again. Filters are applied when a pair is made, hence the proxy
        // refresh after the change.
        proxy->m_collisionFilterGroup = Bit(LAYER_PINS_BROKEN);
        proxy->m_collisionFilterMask = Bit(LAYER_PINS_BROKEN) | Bit(LAYER_PINS) | Bit(LAYER_TRACK) | Bit(LAYER_OBSTACLE);
        world.refreshBroadphaseProxy(pin);
        // Up and a little aside, spinning; the same push for every pin.
        float k = static_cast<float>(std::find(pins.begin(), pins.end(), pin) - pins.begin());
        btVector3 aside(std::sin(k), 0, std::cos(k));
        pin->setLinearVelocity(pin->getLinearVelocity() + (btVector3(0, 1, 0) + 0.5f * aside) * PIN_KNOCK * STEP);
        pin->setAngularVelocity(pin->getAngularVelocity() + btVector3(aside.z(), 0.5f, aside.x()).normalized() * PIN_SPIN * STEP);
        pin->activate();
        pins.erase(std::find(pins.begin(), pins.end(), pin));
    }
    // No increment after an erase, since the next ball slides into slot i. A removed ball leaves
    // the world, but its body stays owned by objects.
    for (std::size_t i = 0; i < balls.size();) {
        if (std::find(lost.begin(), lost.end(), balls[i]) == lost.end()) {
            ++i;
            continue;
        }
        world.removeRigidBody(balls[i]);
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
        lastPos.erase(lastPos.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// The packed and resting layouts return early; what follows builds the grid, whose ground is
// masked to pins so that balls skip it.
BareSwarmScene::BareSwarmScene(int n, Layout layout) : impl_(std::make_unique<Impl>()), layout_(layout) {
    Impl& s = *impl_;
    if (layout == Layout::PACKED) {
        s.BuildPacked(n);
        return;
    }
    if (layout == Layout::RESTING) {
        s.BuildResting(n);
        return;
    }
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

// Defined here because unique_ptr needs the complete Impl to delete it.
BareSwarmScene::~BareSwarmScene() = default;

// Trigger pairs are counted in both totals, so solid contacts are touching minus overlaps.
void BareSwarmScene::CountTouching() {
    touching = overlaps = 0;
    int manifolds = impl_->dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = impl_->dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        ++touching;
        if (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse()) ++overlaps;
    }
}

void BareSwarmScene::Step() {
    Impl& s = *impl_;
    if (layout_ == Layout::RESTING) {
        // Zero substeps makes Bullet advance once by the whole STEP, with no time carried over to
        // the next call.
        s.world.stepSimulation(STEP, 0, STEP);
        CountTouching();
        return;
    }
    float side = Sideways(step_++);
    for (btRigidBody* ball : s.balls) {
        // Clears what gravity and contact pushes left from the previous step, so the teleport
        // alone sets the path.
        ball->setLinearVelocity(btVector3(0, 0, 0));
        btTransform t = ball->getWorldTransform();
        const btVector3& p = t.getOrigin();
        t.setOrigin(btVector3(ClampX(p.x() + side), BALL_RADIUS, p.z() + FORWARD));
        ball->setWorldTransform(t);
        // Bullet keeps this pose separately and setWorldTransform does not update it.
        ball->setInterpolationWorldTransform(t);
        ball->activate();
    }
    s.world.stepSimulation(STEP, 0, STEP);
    CountTouching();
}

void BareSwarmScene::StepSwarm() {
    Impl& s = *impl_;
    // The frame advances even when no balls are left. DragValue is read one frame late, so frames
    // 0 and 1 give no sideways move; frame 2 gives 3 * sin(0.05), about 0.15, before Limit.
    int frame = step_++;
    // Also prevents a division by a zero count below; touching and overlaps keep their last
    // values.
    if (s.balls.empty()) return;
    btVector3 sum(0, 0, 0);
    SwarmSurvey extent;  // only the reach sideways: the centre is summed here in Bullet's vectors
    for (btRigidBody* ball : s.balls) {
        const btVector3& p = ball->getWorldTransform().getOrigin();
        sum += p;
        extent.minX = std::min(extent.minX, p.x());
        extent.maxX = std::max(extent.maxX, p.x());
    }
    float count = static_cast<float>(s.balls.size());
    btVector3 centre = sum / count;
    // The input manager's value reaches the movement in the frame after it was read.
    float sideways = SwarmSteering::Limit(packed::DragValue(frame - 1) * packed::INPUT_MULTIPLIER, extent);
    const btVector3 locked(1, 0, 1);
    for (std::size_t i = 0; i < s.balls.size(); ++i) {
        btRigidBody* ball = s.balls[i];
        btTransform t = ball->getWorldTransform();
        btVector3 p = t.getOrigin();
        btVector3 toCentre = centre - p;
        // The pull grows with the square of the distance and shrinks with the swarm's size. For
        // 100 balls and a distance of 5 it is 5 * 1.3 / 100 * 0.1 * 5 = 0.0325, a velocity of
        // 0.00065 at mass 1.
        btVector3 force = (toCentre.length() * 1.3f / count) * (packed::COHESION * toCentre);
        ball->setLinearVelocity(force * ball->getInvMass() * STEP * locked);
        btVector3 to(p.x() + sideways, BALL_RADIUS, p.z() + FORWARD);
        btVector3& last = s.lastPos[i];
        // Measured from the previous teleport's target, so the roll also includes how far the
        // solver pushed the ball since then.
        float dx = to.x() - last.x(), dz = to.z() - last.z();
        float length = std::sqrt(dx * dx + dz * dz);
        if (length > 0) {
            // A plain forward step of 0.38 gives 0.38 / 0.5 * 15 = 11.4 degrees about the x axis,
            // at right angles to the way travelled.
            float degrees = length / BALL_RADIUS * 15.0f;
            btQuaternion roll(btVector3(dz / length, 0, -dx / length), degrees * SIMD_PI / 180.0f);
            t.setRotation(roll * t.getRotation());
        }
        last = to;
        t.setOrigin(to);
        ball->setWorldTransform(t);
        ball->setInterpolationWorldTransform(t);
        ball->activate();
    }
    s.world.stepSimulation(STEP, 0, STEP);
    CountTouching();
    // Must come after CountTouching, because it removes balls whose contacts belong in the count.
    s.KnockPins();
}

int BareSwarmScene::BallCount() const { return static_cast<int>(impl_->balls.size()); }

void BareSwarmScene::AddBallsAt(const std::vector<packed::Place>& at) {
    Impl& s = *impl_;
    // Added balls are not entered in balls, so they are neither moved nor counted by BallCount. A
    // new batch overwrites the mark, so remove the previous one first.
    s.firstAdded = s.objects.size();
    for (packed::Place p : at) s.AddSwarmBall(p.x, p.y, p.z, p.radius);
}

void BareSwarmScene::AddBalls(int count) {
    Impl& s = *impl_;
    s.firstAdded = s.objects.size();
    for (int i = 0; i < count; ++i) s.AddBall(-30.0f - static_cast<float>(i % 10) * 1.2f, static_cast<float>(i / 10) * 1.2f);
}

void BareSwarmScene::RemoveAddedBalls() {
    Impl& s = *impl_;
    // Needs an earlier add call to have set firstAdded. Added balls own one object and one shape
    // apiece, so popping both lists together keeps them matched; the body goes first because it
    // points at its shape.
    while (s.objects.size() > s.firstAdded) {
        s.world.removeRigidBody(static_cast<btRigidBody*>(s.objects.back().get()));
        s.objects.pop_back();
        s.shapes.pop_back();
    }
}

} // namespace swarm_bench
