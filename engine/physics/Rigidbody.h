#pragma once
// Rigidbody: makes an object's colliders (its own and those of its children) one moving body.
// Dynamic bodies are moved by the solver and write their pose back to the transform after each
// step; kinematic ones follow their transform. A transform written by game code is a teleport that
// counts from the next step.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/WorldTypes.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class PhysicsModule;

/// One axis lock, as listed in data files ("constraints": ["FREEZE_POSITION_Y", "FREEZE_ROTATION"]).
enum class RigidbodyConstraint : std::uint8_t {
    FREEZE_POSITION_X = engine::FREEZE_POSITION_X,
    FREEZE_POSITION_Y = engine::FREEZE_POSITION_Y,
    FREEZE_POSITION_Z = engine::FREEZE_POSITION_Z,
    FREEZE_ROTATION_X = engine::FREEZE_ROTATION_X,
    FREEZE_ROTATION_Y = engine::FREEZE_ROTATION_Y,
    FREEZE_ROTATION_Z = engine::FREEZE_ROTATION_Z,
    FREEZE_POSITION = engine::FREEZE_POSITION,
    FREEZE_ROTATION = engine::FREEZE_ROTATION,
    FREEZE_ALL = engine::FREEZE_ALL,
};

/// A rigid body. Values set before the body is in the world (object inactive) apply when it is.
/// Velocity, forces and queries act on the live body only; on an inactive one they do nothing.
class Rigidbody : public Component {
public:
    /// Mass in kilograms, above 0 (ArgumentOutOfRange otherwise). Default 1.
    float mass() const { return mass_; }
    void SetMass(float value);
    /// Linear drag: the velocity is divided by (1 + drag × step) every step. Default 0.
    float drag() const { return drag_; }
    void SetDrag(float value);
    /// Angular drag, as drag for the angular velocity. Default 0.05.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    /// A kinematic body follows its transform and is not moved by forces or contacts.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    /// Axis locks: RigidbodyConstraints bits.
    std::uint8_t constraints() const { return constraints_; }
    void SetConstraints(std::uint8_t value);

    /// Velocity in units per second.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    /// Angular velocity in radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);
    /// Adds a force that acts in the next step (see ForceMode for the units).
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Adds a torque that acts in the next step.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// The body's position and rotation as the physics has them (the object's pose after a step).
    Vector3 position() const;
    Quaternion rotation() const;
    /// Whether the body rests and the solver skips it.
    bool IsSleeping() const;
    void WakeUp();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsModule;
    friend void RegisterPhysicsTypes();
    /// The live body, placing pending colliders first ("at once" for a body added at run time).
    BodyId LiveBody() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    std::uint8_t constraints_ = CONSTRAINTS_NONE;
    std::vector<RigidbodyConstraint> constraintList_;  // as read from data; folded into constraints_ on Awake

    // Bookkeeping of the physics module.
    BodyId body_;
    int listIndex_ = -1;
    bool pending_ = false;
    std::uint64_t syncedVersion_ = 0;
    int syncedLayer_ = -1;
    Vector3 syncedScale_{1};
    std::vector<Ref<Collider>> parts_;  // solid colliders that make up the body
    int childParts_ = 0;                // of them, those on other objects (tracked in childParts_)
};

} // namespace engine
