#pragma once
// A 3D rigid-body world over Bullet: bodies made of shapes ("parts"), layers and their matrix,
// one fixed step at a time, contact and trigger begins and ends, ray and sphere queries.
// Knows nothing of game objects; the engine's physics components are built on it.
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/WorldTypes.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

/// One Bullet world. Bodies and parts are addressed by generation-checked ids: a call with the id
/// of a body or part that is gone does nothing (reads return zero values). Main thread only.
class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {}, const CollisionLayers& layers = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The settings the world was made with (solver iterations may be changed with SetSolverIterations).
    const PhysicsSettings& Settings() const;
    /// Changes the solver iterations per step (at least 1).
    void SetSolverIterations(int iterations);
    /// Hands the pairs of `layer`'s solid spheres with each other to the swarm pass (-1: all pairs
    /// back to Bullet); from the next step on.
    void SetSwarmLayer(int layer);
    /// The layer table and matrices in use.
    const CollisionLayers& Layers() const;
    /// Replaces the layer table; every body's pairs are filtered anew from the next step.
    void SetLayers(const CollisionLayers& layers);

    // ---- bodies ----------------------------------------------------------------------------
    /// Adds a body with no parts yet (it touches nothing until parts are added).
    BodyId CreateBody(const BodyDesc& desc);
    /// Removes a body and its parts at once. Its contacts end silently: no end events follow.
    void DestroyBody(BodyId body);
    /// Whether `body` still exists.
    bool IsAlive(BodyId body) const;
    /// Number of bodies.
    std::size_t BodyCount() const;

    /// Adds a shape to a body; `user` comes back in events and query hits. The shape takes part from
    /// the next step or query.
    PartId AddPart(BodyId body, const ShapeDesc& shape, std::uint64_t user);
    /// Removes a part; its contacts end silently.
    void RemovePart(PartId part);
    /// Replaces a part's shape (a new size or scale); its contacts carry on.
    void SetPartShape(PartId part, const ShapeDesc& shape);
    /// Whether `part` still exists.
    bool IsAlive(PartId part) const;
    /// The body a part belongs to (none when the part is gone).
    BodyId BodyOf(PartId part) const;
    /// The user value of a part (0 when gone).
    std::uint64_t UserOf(PartId part) const;

    /// Moves a trigger body with `parent`: after every step and every SetPose of the parent, its pose
    /// is the parent's pose times (localPosition, localRotation). An empty parent detaches it.
    void AttachTrigger(BodyId trigger, BodyId parent, const Vector3& localPosition, const Quaternion& localRotation);

    /// Teleports a body: its new pose counts from the next step (velocity is kept). A kinematic body
    /// moves there during the next step, pushing what it meets.
    void SetPose(BodyId body, const Vector3& position, const Quaternion& rotation);
    /// The body's pose (its origin, which is not always its centre of mass).
    Vector3 GetPosition(BodyId body) const;
    Quaternion GetRotation(BodyId body) const;

    /// Changes a body's layer; takes effect at the next step.
    void SetLayer(BodyId body, int layer);
    int GetLayer(BodyId body) const;
    /// Switches a body between dynamic and kinematic (static bodies stay static).
    void SetKinematic(BodyId body, bool kinematic);
    BodyKind GetKind(BodyId body) const;
    bool IsTrigger(BodyId body) const;

    // ---- dynamics (dynamic bodies; ignored on others) ------------------------------------------
    void SetMass(BodyId body, float mass);
    float GetMass(BodyId body) const;
    void SetDrag(BodyId body, float drag, float angularDrag);
    void SetUseGravity(BodyId body, bool on);
    void SetConstraints(BodyId body, std::uint8_t constraints);
    void SetLinearVelocity(BodyId body, const Vector3& v);
    Vector3 GetLinearVelocity(BodyId body) const;
    void SetAngularVelocity(BodyId body, const Vector3& w);
    Vector3 GetAngularVelocity(BodyId body) const;
    /// Adds a force in `mode`; it acts in the next step (the velocity reads unchanged until then).
    void AddForce(BodyId body, const Vector3& v, ForceMode mode);
    /// Adds a torque in `mode` (Acceleration and VelocityChange ignore the inertia); acts in the next step.
    void AddTorque(BodyId body, const Vector3& v, ForceMode mode);
    /// Whether a dynamic body is at rest and skipped by the solver.
    bool IsSleeping(BodyId body) const;
    void WakeUp(BodyId body);

    // ---- stepping --------------------------------------------------------------------------
    /// Runs exactly one step of `dt` seconds (the fixed step, usually 0.02 s), then finds the contacts
    /// that began and ended and the dynamic bodies that moved.
    void Step(float dt);
    /// The contacts that began or ended in the last step: ends first, then begins; each pair of parts
    /// at most once. Valid until the next Step.
    std::span<const PhysicsEvent> Events() const;
    /// Contact points of the collision begins of the last step (see PhysicsEvent::firstPoint).
    std::span<const ContactPoint> EventPoints() const;
    /// The awake dynamic bodies and where the last step left them. Valid until the next Step.
    std::span<const BodyPose> MovedBodies() const;
    /// Number of part pairs in contact (collision or trigger) after the last step.
    std::size_t TouchingPairCount() const;
    /// Pairs of the swarm layer's spheres the swarm pass worked on in the last step (those near
    /// enough to touch; 0 with the pass off).
    std::size_t SwarmPairCount() const;

    // ---- queries ---------------------------------------------------------------------------
    /// The nearest part on a layer of `layerMask` that the ray from `origin` along `direction` meets
    /// within `maxDistance`. Triggers are skipped unless `hitTriggers`.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                 WorldRayHit& hit, bool hitTriggers = false);
    /// Appends to `out` every part on a layer of `layerMask` that overlaps the sphere, each once;
    /// returns how many were appended. Triggers are skipped unless `hitTriggers`.
    std::size_t OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask, std::vector<PartId>& out,
                              bool hitTriggers = false);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
