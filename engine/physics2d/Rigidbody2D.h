#pragma once
// Rigidbody2D: makes an object's 2D colliders (its own and its children's) one body in the plane
// z = const, moving in x and y and turning about z. Dynamic bodies write their pose back after each
// step; a transform written by game code is a teleport from the next step.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/PhysicsMaterial2D.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;
class Physics2DModule;

enum class RigidbodyType2D : std::uint8_t { DYNAMIC, KINEMATIC, STATIC };
enum class ForceMode2D : std::uint8_t { FORCE, IMPULSE };

/// A 2D rigid body. Velocity and forces act on the live body only (nothing while inactive).
class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D value);
    /// Mass in kilograms, above 0 (ArgumentOutOfRange otherwise). Default 1.
    float mass() const { return mass_; }
    void SetMass(float value);
    /// Multiplies gravity for this body. Default 1.
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float value);
    /// Linear and angular damping per second. Defaults 0 and 0.05.
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    /// Friction and bounciness of every collider of the body.
    const PhysicsMaterial2D& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(const PhysicsMaterial2D& value);

    /// Velocity in units per second.
    Vector2 velocity() const;
    void SetVelocity(const Vector2& value);
    /// Angular velocity in degrees per second (positive turns +x towards +y).
    float angularVelocity() const;
    void SetAngularVelocity(float value);
    /// A force for the next step, or an impulse that changes the velocity at once.
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::FORCE);
    /// The body's position in the plane.
    Vector2 position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DModule;
    friend void RegisterPhysics2DTypes();

    RigidbodyType2D bodyType_ = RigidbodyType2D::DYNAMIC;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    PhysicsMaterial2D sharedMaterial_;

    // Bookkeeping of the 2D physics module.
    std::uint32_t slot_ = 0;
    int listIndex_ = -1;
    bool pending_ = false;
    std::uint64_t syncedVersion_ = 0;
    int syncedLayer_ = -1;
    std::vector<Ref<Collider2D>> parts_;
};

} // namespace engine
