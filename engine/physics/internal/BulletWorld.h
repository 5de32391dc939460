#pragma once
// Private to engine/physics: the Bullet objects behind PhysicsWorld. Only .cpp files of this folder
// include it (Bullet's include path is private to the library).
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/StepWorld.h"
#include "engine/physics/internal/SwarmSolver.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

/// What the broadphase filter reads from a collision object's second user index.
enum BodyMotion : int { MOTION_STATIC = 0, MOTION_MOVING = 1 };

/// One shape of one body.
struct PartRecord {
    std::uint32_t serial = 0;  ///< 0 while the slot is free
    std::uint32_t body = 0;    ///< slot of the owning body
    std::uint64_t user = 0;
    ShapeDesc desc;
    std::unique_ptr<btCollisionShape> shape;
};

/// One body: a btRigidBody when it moves, a plain btCollisionObject when static.
struct BodyRecord {
    std::uint32_t generation = 1;
    bool alive = false;
    bool inWorld = false;
    bool dirty = false;       ///< queued in dirty_: shape or filter to rebuild before the next step
    bool shapeDirty = false;
    bool filterDirty = false;
    bool pending = false;     ///< queued in pending_: forces waiting for the next step
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    int layer = 0;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::uint32_t> parts;  ///< part slots, in the compound's child order
    btVector3 com{0, 0, 0};            ///< centre of mass in the body's own space
    float mass = 1, drag = 0, angularDrag = 0.05f;
    bool useGravity = true;
    std::uint8_t constraints = 0;
    btVector3 force{0, 0, 0}, accel{0, 0, 0}, impulse{0, 0, 0}, velocityChange{0, 0, 0};
    btVector3 torque{0, 0, 0}, angularAccel{0, 0, 0}, angularImpulse{0, 0, 0}, angularChange{0, 0, 0};
    btVector3 preStepVelocity{0, 0, 0};
    std::uint64_t user = 0;
    std::uint32_t parent = 0, parentGeneration = 0;  ///< the body an attached trigger follows
    btTransform attachLocal = btTransform::getIdentity();
    std::vector<std::uint32_t> attached;              ///< triggers following this body
    int movingIndex = -1;                              ///< place in moving_, or -1
    int swarm = -1;                                    ///< place in the swarm solver, or -1 (in Bullet)

    btRigidBody* Rigid() const { return kind == BodyKind::Static ? nullptr : static_cast<btRigidBody*>(object.get()); }
};

/// A pair of parts touching after a step, keyed by their serials (lower first).
struct TouchRecord {
    std::uint64_t key;
    std::uint32_t slotLo, slotHi;
    std::uint32_t manifold;  ///< index in the dispatcher's manifolds (this step only)
    bool trigger;
    bool swapped;            ///< slotLo belongs to the manifold's second body
    /// A contact the swarm solver found: its place in swarmTouches (the manifold is then unused).
    std::uint32_t swarmTouch = NO_SWARM_TOUCH;
    static constexpr std::uint32_t NO_SWARM_TOUCH = 0xFFFFFFFFu;
};

/// Admits a broadphase pair when Bullet's group and mask test passes (group: the layer's bit;
/// mask: the layers the matrix pairs it with) and the pair can matter: something moves, and two
/// solids need the collide bit rather than only the trigger bit.
struct LayerFilter : btOverlapFilterCallback {
    const std::array<std::uint32_t, LAYER_COUNT>* collide = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

/// Room for persistent manifolds and collision algorithms in Bullet's pools when the swarm solver
/// takes the swarm's balls: what is left in Bullet (pins, the giant ball, obstacles and their
/// pairs) needs few. Bullet clears its pools when the first collider appears, a cost of the
/// level's load: its default of 4096 each is 4.4 MB. Past the pool, Bullet takes each one from the
/// heap, so a bigger need only costs an allocation.
inline constexpr int SWARM_SOLVER_POOL_SIZE = 256;

/// Bullet's construction info with pools sized for `settings`: SWARM_SOLVER_POOL_SIZE with the
/// swarm solver on, Bullet's own sizes without it (every ball pair then needs a manifold).
inline btDefaultCollisionConstructionInfo CollisionPools(const PhysicsSettings& settings) {
    btDefaultCollisionConstructionInfo info;
    if (settings.swarmLayer >= 0 && settings.swarmSolver == SwarmSolverKind::Solver) {
        info.m_defaultMaxPersistentManifoldPoolSize = SWARM_SOLVER_POOL_SIZE;
        info.m_defaultMaxCollisionAlgorithmPoolSize = SWARM_SOLVER_POOL_SIZE;
    }
    return info;
}

struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsSettings& s, const CollisionLayers& l);
    ~Impl();

    PhysicsSettings settings;
    CollisionLayers layers;
    std::array<std::uint32_t, LAYER_COUNT> collideRows{};

    btDefaultCollisionConfiguration configuration{CollisionPools(settings)};  // after `settings`
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    StepWorld world{&dispatcher, &broadphase, &solver, &configuration};  ///< Bullet's world, lighter per body
    LayerFilter filter;
    btEmptyShape emptyShape;

    std::vector<BodyRecord> bodies{1};        ///< slot 0 is never used
    std::vector<std::uint32_t> freeBodies;
    std::size_t bodyCount = 0;
    std::vector<PartRecord> parts{1};
    std::vector<std::uint32_t> freeParts;
    std::uint32_t nextSerial = 1;

    std::vector<std::uint32_t> moving;   ///< dynamic and kinematic body slots
    std::vector<std::uint32_t> dirty;    ///< bodies to rebuild before the next step
    std::vector<std::uint32_t> pending;  ///< bodies with forces for the next step
    bool aabbsStale = false;             ///< a moving body was teleported since the last step

    std::vector<TouchRecord> touching, previous;
    std::vector<PhysicsEvent> events, begins;
    std::vector<ContactPoint> points;
    std::vector<BodyPose> moved;

    /// The swarm's spheres (SwarmSolver.h) and the contacts they ended the last step in.
    SwarmSolver swarm;
    std::vector<SwarmTouch> swarmTouches;
    std::vector<const btCollisionObject*> swarmFound;  ///< scratch of the obstacle query

    std::unique_ptr<btSphereShape> querySphere;
    std::unique_ptr<btCollisionObject> queryObject;

    BodyRecord* Find(BodyId id);
    const BodyRecord* Find(BodyId id) const;
    PartRecord* Find(PartId id);
    const PartRecord* Find(PartId id) const;
    BodyId IdOf(std::uint32_t slot) const { return {slot, bodies[slot].generation}; }

    void MarkDirty(std::uint32_t slot, bool shape, bool filter);
    void MarkPending(BodyRecord& b);
    /// Rebuilds the shapes and filters of dirty bodies (before a step or a query).
    void Flush();
    void Rebuild(std::uint32_t slot);
    void AddToWorld(BodyRecord& b);
    void RemoveFromWorld(BodyRecord& b);
    /// The broadphase group (the layer's bit) and mask (the layers it may pair with) of a body.
    std::pair<int, int> FilterWords(const BodyRecord& b) const;
    void ApplyFilter(BodyRecord& b);
    void UpdateMass(BodyRecord& b);
    void UpdateDamping(BodyRecord& b);
    void UpdateFactors(BodyRecord& b);
    /// Wakes the dynamic bodies whose bounds touch `b`'s, so nothing keeps resting on what changed:
    /// `b` at once, the others at the next WakePending.
    void WakeAround(const BodyRecord& b);
    /// Runs the wakes WakeAround put off; before a step, a query or a look at a body's sleep.
    void WakePending();
    void MoveAttached(const BodyRecord& parent);
    void SetBodyTransform(BodyRecord& b, const btTransform& objectPose);
    btTransform ObjectPose(const BodyRecord& b) const;

    /// The boxes round bodies that changed whose neighbours are still to be woken, woken in one
    /// batch before the next step or query.
    std::vector<std::pair<btVector3, btVector3>> wakes;

    void ApplyPending(float dt);
    /// Whether `b` belongs in the swarm solver: a dynamic solid on the swarm layer whose one part
    /// is a sphere round its origin, with the solver on.
    bool WantsSwarm(const BodyRecord& b) const;
    /// Moves a body's sphere into the solver, with its pose and velocity (SwarmBodies.cpp).
    void EnterSwarm(std::uint32_t slot);
    /// Hands a sphere back to its Bullet body, with its pose and velocity.
    void LeaveSwarm(BodyRecord& b);
    /// Copies mass, drag, gravity and axis locks of `b` into its sphere.
    void SyncSwarmSphere(const BodyRecord& b);
    /// The solver's step (SwarmStep.cpp): the spheres against each other and Bullet's world as the
    /// Bullet step left it, then their pushes on dynamic bodies and their contacts.
    void StepSwarm(float dt);
    /// Fills swarm.obstacles and swarm.near from Bullet's bodies round the swarm (SwarmObstacles.cpp).
    void GatherSwarmObstacles();
    /// Pushes the spheres out of the dynamic bodies they overlap, and the bodies back.
    void PushDynamicBodies(float dt);
    /// Fills swarmTouches: the spheres touching a solid or inside a trigger.
    void FindSwarmTouches();
    void CollectTouching();
    void DiffTouching();
    void CollectMoved();
    std::uint32_t PartOfChild(const BodyRecord& b, int childIndex) const;
};

/// Makes the Bullet shape for one part (scale already applied by the caller).
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& desc);
/// A rough volume of a shape, to weigh the parts when finding a body's centre of mass.
float ShapeVolume(const ShapeDesc& desc);

} // namespace engine
