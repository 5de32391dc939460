#pragma once
// Private to engine/physics: the Bullet objects behind PhysicsWorld. Only .cpp files of this folder
// include it (Bullet's include path is private to the library).
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/StepWorld.h"
#include "engine/physics/internal/SwarmBroadphase.h"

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

    btRigidBody* Rigid() const { return kind == BodyKind::Static ? nullptr : static_cast<btRigidBody*>(object.get()); }
};

/// A pair of parts touching after a step, keyed by their serials (lower first).
struct TouchRecord {
    std::uint64_t key;
    std::uint32_t slotLo, slotHi;
    std::uint32_t manifold;  ///< index in the dispatcher's manifolds (this step only)
    bool trigger;
    bool swapped;            ///< slotLo belongs to the manifold's second body
};

/// Admits a broadphase pair when Bullet's group and mask test passes (group: the layer's bit;
/// mask: the layers the matrix pairs it with) and the pair can matter: something moves, and two
/// solids need the collide bit rather than only the trigger bit.
struct LayerFilter : btOverlapFilterCallback {
    const std::array<std::uint32_t, LAYER_COUNT>* collide = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

/// Room for persistent manifolds and collision algorithms in Bullet's pools when the swarm pass
/// takes the swarm's pairs with itself: a bot's run of every level peaks at about 180 of each, a
/// 10,000-ball swarm in the gameplay scene at about 640 (its pairs with pins, triggers and
/// obstacles). Bullet clears its pools when the first collider appears, a cost of the level's
/// load: its default of 4096 each is 4.4 MB, and even 1024 was a sixteenth of a first load. Past
/// the pool, Bullet takes each one from the heap, so a bigger need only costs an allocation.
inline constexpr int SWARM_PASS_POOL_SIZE = 256;

/// Bullet's construction info with pools sized for `settings`: SWARM_PASS_POOL_SIZE with the
/// swarm pass on, Bullet's own sizes without it (every ball pair then needs a manifold).
inline btDefaultCollisionConstructionInfo CollisionPools(const PhysicsSettings& settings) {
    btDefaultCollisionConstructionInfo info;
    if (settings.swarmLayer >= 0) {
        info.m_defaultMaxPersistentManifoldPoolSize = SWARM_PASS_POOL_SIZE;
        info.m_defaultMaxCollisionAlgorithmPoolSize = SWARM_PASS_POOL_SIZE;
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
    SwarmBroadphase broadphase;  ///< the swarm layer's solids out of the tree (SwarmBroadphase.h)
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

    /// The swarm pass's buffers, reused from step to step. The part of a sphere every pair test
    /// and sweep reads apart from its body's part, read and written once per step.
    struct SwarmBall {
        btScalar x, y, z;  ///< the sphere's centre in the world
        btScalar radius;
        btScalar invMass;
        btScalar fx, fy, fz;  ///< the axes it may move along (1 free, 0 locked)
    };
    struct SwarmBody {
        std::uint32_t slot;
        btVector3 velocity;
        btVector3 start;     ///< the centre before the pass
        bool slowed;         ///< velocity changed by the pass
    };
    /// One occupied cell: its key and its spheres' range in `swarm`.
    struct SwarmCell {
        std::uint64_t key;
        std::uint32_t first, last;
    };
    std::vector<SwarmBall> swarm, swarmGather;  ///< in cell order; as found
    std::vector<SwarmBody> swarmBodies, swarmBodiesGather;
    std::vector<std::array<std::uint64_t, 3>> swarmCoords;           ///< cell of each sphere, in the gather
    std::vector<std::uint32_t> swarmCellStart, swarmFill;            ///< dense grid: each cell's first sphere
    std::vector<std::pair<std::uint64_t, std::uint32_t>> swarmKeys;  ///< cell key, place in the gather
    std::vector<SwarmCell> swarmCells;
    std::vector<std::uint32_t> swarmTable;  ///< open addressing by cell key: cell index + 1, 0 empty
    /// The pairs near enough to touch, the first swarmPairCount of them this step's.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> swarmPairs;
    std::size_t swarmPairCount = 0;
    std::vector<std::uint64_t> swarmSortedKeys;  ///< the cell key of each sphere of `swarm`, ascending

    /// What the guards (SwarmGuards.cpp) need of this step's swarm, found while gathering it.
    struct SwarmExtent {
        btVector3 lo, hi;       ///< the bounds of the centres before the pass
        btScalar radius;        ///< the largest sphere's
        btScalar cellInverse;   ///< of the pass's cells
        bool free[3];           ///< some sphere may move along the axis
    };
    /// A box the swarm's spheres meet in Bullet and Bullet holds still (static or kinematic).
    struct SwarmGuardBox {
        btVector3 axis[3];  ///< the box's own axes in the world
        btVector3 centre, half;
        btVector3 lo, hi;   ///< its bounds in the world
    };
    /// A plane a sphere may not cross in this pass: n·p ≥ c for its centre p, which goes back
    /// along g (n on the axes it may move along, over n·that) when a sweep pushed it across.
    struct SwarmGuard {
        std::uint32_t sphere;  ///< place in `swarm`
        btScalar nx, ny, nz, c;
        btScalar gx, gy, gz;
    };
    std::vector<SwarmGuardBox> swarmGuardBoxes;
    std::vector<SwarmGuard> swarmGuards;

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

    /// The boxes round bodies that changed whose neighbours are still to be woken. Waking finds
    /// them with a box query, and a query after a body came into the broadphase rebuilds its
    /// grid of the swarm: a thousand balls popping in would rebuild it a thousand times a step.
    /// Put off to one batch, the wakes share one grid, and they leave the same bodies awake:
    /// waking only sets a state, and a body whose box changed in between woke when it did.
    std::vector<std::pair<btVector3, btVector3>> wakes;

    void ApplyPending(float dt);
    /// The swarm pass (SwarmPass.cpp): separates overlapping spheres of settings.swarmLayer.
    void SeparateSwarm();
    /// Fills swarmGuards: the planes of the boxes near each sphere of `swarm` for which the pass
    /// could push it past one by moving it up to `reach` (SwarmGuards.cpp).
    void GatherSwarmGuards(const SwarmExtent& extent, btScalar reach);
    /// Takes each sphere back out of the planes it was pushed across, `rounds` times over.
    void ApplySwarmGuards(int rounds);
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
