/*
 * Holds a body's settings and forwards its motion to the Box2D body behind it. Setters store the
 * value first and then notify the current module, so without a module the setting is simply kept.
 * Velocity, force and position calls go through Live instead, and fall back to zero, nothing or
 * the transform when there is no body.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/internal/Box2DWorld.h"

#include <glm/trigonometric.hpp>

namespace engine {
namespace {

// The live body; a body added this frame is placed first.
b2Body* Live(const std::uint32_t& slot, bool pending) {
    Physics2DModule* m = Physics2DModule::Current();
    if (!m) return nullptr;
    // Flush may place this very body and fill in its slot. The slot is therefore taken by
    // reference and read only afterwards; a copy made at the call could still be 0, meaning no
    // body.
    if (pending) m->Flush();
    return m->impl().Body(slot);
}

} // namespace

void Rigidbody2D::SetBodyType(RigidbodyType2D value) {
    bodyType_ = value;
    if (auto* m = Physics2DModule::Current()) m->BodyChanged(*this);
}

void Rigidbody2D::SetMass(float value) {
    // Written as a negation so that NaN is refused too; the throw comes before the store, so the
    // old mass stays.
    if (!(value > 0)) throw ArgumentOutOfRange("mass", "A mass must be above 0");
    mass_ = value;
    if (auto* m = Physics2DModule::Current()) m->BodyChanged(*this);
}

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale_ = value;
    if (auto* m = Physics2DModule::Current()) m->BodyChanged(*this);
}

void Rigidbody2D::SetDrag(float value) {
    // Negative drag becomes 0, and so does NaN, because std::max returns its first argument when
    // the comparison fails.
    drag_ = std::max(0.0f, value);
    if (auto* m = Physics2DModule::Current()) m->BodyChanged(*this);
}

void Rigidbody2D::SetAngularDrag(float value) {
    angularDrag_ = std::max(0.0f, value);
    if (auto* m = Physics2DModule::Current()) m->BodyChanged(*this);
}

void Rigidbody2D::SetSharedMaterial(const PhysicsMaterial2D& value) {
    sharedMaterial_ = value;
    if (auto* m = Physics2DModule::Current()) m->BodyChanged(*this);
}

Vector2 Rigidbody2D::velocity() const {
    b2Body* b = Live(slot_, pending_);
    return b ? FromB2(b->GetLinearVelocity()) : Vector2(0);
}

void Rigidbody2D::SetVelocity(const Vector2& value) {
    if (b2Body* b = Live(slot_, pending_)) b->SetLinearVelocity(ToB2(value));
}

float Rigidbody2D::angularVelocity() const {
    b2Body* b = Live(slot_, pending_);
    // Box2D works in radians: pi radians per second reads as 180 here.
    return b ? glm::degrees(b->GetAngularVelocity()) : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float value) {
    if (b2Body* b = Live(slot_, pending_)) b->SetAngularVelocity(glm::radians(value));
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    b2Body* b = Live(slot_, pending_);
    if (!b) return;
    // The final true wakes a sleeping body, which would otherwise ignore the push. An impulse of 3
    // on a dynamic body of mass 1.5 adds 2 units per second at once.
    if (mode == ForceMode2D::FORCE) b->ApplyForceToCenter(ToB2(force), true);
    else b->ApplyLinearImpulseToCenter(ToB2(force), true);
}

Vector2 Rigidbody2D::position() const {
    b2Body* b = Live(slot_, pending_);
    return b ? FromB2(b->GetPosition()) : Vector2(transform().position());
}

void Rigidbody2D::OnEnable() { Physics2DModule::Of(engine()).AddRigidbody(*this); }

void Rigidbody2D::OnDisable() {
    if (auto* m = Physics2DModule::Current()) m->RemoveRigidbody(*this);
}

} // namespace engine
