/*
 * Keeps a body's settings in fields and passes changes on to the physics world while a body
 * exists, so they can be set at any time. Motion is not stored here: velocities, forces and poses
 * go through LiveBody to the world. Awake prepares the loaded values, and OnEnable and OnDisable
 * add the component to the module and remove it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsModule.h"

namespace engine {
namespace {

PhysicsWorld* World() {
    PhysicsModule* m = PhysicsModule::Current();
    return m ? &m->world() : nullptr;
}

} // namespace

// Flushes while the body is still waiting to be placed, so a velocity or force given right after
// enabling is not lost. With no body, the callers' writes are dropped.
BodyId Rigidbody::LiveBody() const {
    PhysicsModule* m = PhysicsModule::Current();
    if (!m) return {};
    if (pending_) m->Flush();
    return body_;
}

void Rigidbody::SetMass(float value) {
    if (!(value > 0)) throw ArgumentOutOfRange("mass", "A mass must be above 0");
    mass_ = value;
    // A body exists only with a live module, so World() is not tested for null here.
    if (body_) World()->SetMass(body_, value);
}

void Rigidbody::SetDrag(float value) {
    drag_ = std::max(0.0f, value);
    if (body_) World()->SetDrag(body_, drag_, angularDrag_);
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag_ = std::max(0.0f, value);
    if (body_) World()->SetDrag(body_, drag_, angularDrag_);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    if (body_) World()->SetUseGravity(body_, value);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    if (body_) PhysicsModule::Current()->KindChanged(*this);
}

void Rigidbody::SetConstraints(std::uint8_t value) {
    // Bits outside the six axes are dropped, and the list is rebuilt to match. A value of 5 sets
    // bits 0 and 2 and gives two entries.
    constraints_ = value & FREEZE_ALL;
    constraintList_.clear();
    for (int bit = 0; bit < 6; ++bit)
        if (constraints_ & (1 << bit)) constraintList_.push_back(static_cast<RigidbodyConstraint>(1 << bit));
    if (body_) World()->SetConstraints(body_, constraints_);
}

Vector3 Rigidbody::velocity() const {
    BodyId b = LiveBody();
    return b ? World()->GetLinearVelocity(b) : Vector3(0);
}

void Rigidbody::SetVelocity(const Vector3& value) {
    if (BodyId b = LiveBody()) World()->SetLinearVelocity(b, value);
}

Vector3 Rigidbody::angularVelocity() const {
    BodyId b = LiveBody();
    return b ? World()->GetAngularVelocity(b) : Vector3(0);
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (BodyId b = LiveBody()) World()->SetAngularVelocity(b, value);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (BodyId b = LiveBody()) World()->AddForce(b, force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (BodyId b = LiveBody()) World()->AddTorque(b, torque, mode);
}

Vector3 Rigidbody::position() const {
    BodyId b = LiveBody();
    // Without a body the scene transform answers instead.
    return b ? World()->GetPosition(b) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    BodyId b = LiveBody();
    return b ? World()->GetRotation(b) : transform().rotation();
}

bool Rigidbody::IsSleeping() const {
    BodyId b = LiveBody();
    return b && World()->IsSleeping(b);
}

void Rigidbody::WakeUp() {
    if (BodyId b = LiveBody()) World()->WakeUp(b);
}

void Rigidbody::Awake() {
    // An empty list leaves constraints_ alone, so bits set from code survive.
    if (!constraintList_.empty()) {
        std::uint8_t bits = 0;
        for (auto c : constraintList_) bits |= static_cast<std::uint8_t>(c);
        constraints_ = bits;
    }
    if (!(mass_ > 0)) mass_ = 1.0f;
}

void Rigidbody::OnEnable() { PhysicsModule::Of(engine()).AddRigidbody(*this); }

void Rigidbody::OnDisable() {
    // Uses Current() rather than Of(), so that disabling does not create a module.
    if (PhysicsModule* m = PhysicsModule::Current()) m->RemoveRigidbody(*this);
}

} // namespace engine
