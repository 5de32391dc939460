#pragma once
// Plain descriptions of physics bodies and their shapes, and the records the physics world hands
// back after a step. Nothing here names a Bullet type: game code and the engine components see only these.
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Number of physics layers; a layer is a number 0..31 and a layer mask has one bit per layer.
inline constexpr int LAYER_COUNT = 32;
/// A mask with every layer's bit set.
inline constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;

/// Handle of a body in a PhysicsWorld: slot index and generation; a default one is none.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend constexpr bool operator==(BodyId, BodyId) = default;
    explicit constexpr operator bool() const { return generation != 0; }
};

/// Handle of one shape (part) of a body: slot index and a serial number never reused in a session.
struct PartId {
    std::uint32_t index = 0;
    std::uint32_t serial = 0;
    friend constexpr bool operator==(PartId, PartId) = default;
    explicit constexpr operator bool() const { return serial != 0; }
};

/// How a body moves: not at all, by the solver, or where its owner puts it.
enum class BodyKind : std::uint8_t { Static, Dynamic, Kinematic };

/// How AddForce and AddTorque treat their vector (one fixed step, usually 0.02 s, is the unit of time).
enum class ForceMode : std::uint8_t {
    Force,          ///< newtons, for one step: velocity changes by v / mass × step
    Acceleration,   ///< units/s², for one step, mass ignored: velocity changes by v × step
    Impulse,        ///< newton-seconds: velocity changes by v / mass
    VelocityChange, ///< units/s, mass ignored: velocity changes by v
};

/// Axis locks of a dynamic body, combined as bits.
enum RigidbodyConstraints : std::uint8_t {
    CONSTRAINTS_NONE = 0,
    FREEZE_POSITION_X = 1 << 0,
    FREEZE_POSITION_Y = 1 << 1,
    FREEZE_POSITION_Z = 1 << 2,
    FREEZE_ROTATION_X = 1 << 3,
    FREEZE_ROTATION_Y = 1 << 4,
    FREEZE_ROTATION_Z = 1 << 5,
    FREEZE_POSITION = FREEZE_POSITION_X | FREEZE_POSITION_Y | FREEZE_POSITION_Z,
    FREEZE_ROTATION = FREEZE_ROTATION_X | FREEZE_ROTATION_Y | FREEZE_ROTATION_Z,
    FREEZE_ALL = FREEZE_POSITION | FREEZE_ROTATION,
};

enum class ShapeKind : std::uint8_t { Sphere, Box, Capsule, Cylinder, ConvexHull };

/// One shape of a body, placed in the body's own space with any scale already applied.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center{0, 0, 0};             ///< offset from the body's origin
    Quaternion rotation{1, 0, 0, 0};     ///< turn relative to the body
    float radius = 0.5f;                 ///< sphere, capsule and cylinder radius
    float height = 2.0f;                 ///< capsule (end to end, caps included) and cylinder height
    int axis = 1;                        ///< capsule and cylinder axis: 0 x, 1 y, 2 z
    Vector3 size{1, 1, 1};               ///< box: full edge lengths
    std::vector<Vector3> points;         ///< convex hull: the points it wraps (at least 4 not coplanar)
};

/// Everything needed to create a body. Dynamics fields matter only for dynamic bodies.
struct BodyDesc {
    BodyKind kind = BodyKind::Static;
    /// A trigger volume: no contact response, it reports trigger overlaps instead of collisions.
    bool isTrigger = false;
    int layer = 0;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    float mass = 1.0f;
    float drag = 0.0f;           ///< fraction of velocity lost per second, as 1 / (1 + drag × step) per step
    float angularDrag = 0.05f;   ///< the same for angular velocity
    bool useGravity = true;
    std::uint8_t constraints = CONSTRAINTS_NONE;
    float friction = 0.6f;
    float restitution = 0.0f;
    /// The caller's own value for the body, handed back in MovedBodies.
    std::uint64_t user = 0;
};

/// One contact point of a collision that began, in world space.
struct ContactPoint {
    Vector3 point{0};        ///< between the two surfaces
    Vector3 normal{0, 1, 0}; ///< from the event's b towards its a
    float separation = 0;    ///< negative while the shapes overlap
};

enum class PhysicsEventKind : std::uint8_t { CollisionBegin, CollisionEnd, TriggerBegin, TriggerEnd };

/// A contact between two parts that began or ended in the last step.
struct PhysicsEvent {
    PhysicsEventKind kind;
    PartId a, b;
    std::uint64_t userA = 0, userB = 0;  ///< the parts' own values
    /// Velocity of b minus velocity of a as the step began (begins only; zero for ends).
    Vector3 relativeVelocity{0};
    /// The range of this event's points in PhysicsWorld::EventPoints (collision begins only).
    std::uint32_t firstPoint = 0, pointCount = 0;
};

/// Where a dynamic body that is awake ended the last step (its origin, not its centre of mass).
struct BodyPose {
    BodyId body;
    std::uint64_t user = 0;
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
};

/// The nearest part a ray met.
struct WorldRayHit {
    PartId part;
    std::uint64_t user = 0;  ///< the part's own value
    Vector3 point{0};
    Vector3 normal{0, 1, 0};
    float distance = 0;
};

/// Settings of a physics world.
struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};
    /// Sequential-impulse solver iterations per step; more is stiffer and slower.
    int solverIterations = 10;
    /// The fixed step the engine runs at, used to turn drag into Bullet's damping (usually 0.02 s).
    float fixedStep = 0.02f;
    /// The layer whose pairs with itself the swarm pass separates instead of Bullet (-1: none).
    int swarmLayer = -1;
    /// Separation sweeps of the swarm pass per step.
    int swarmIterations = 4;
};

} // namespace engine
