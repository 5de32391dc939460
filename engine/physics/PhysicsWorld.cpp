// PhysicsWorld: bodies, parts and their dynamics. The Bullet side of bodies is in
// internal/BulletBodies.cpp, stepping in internal/BulletStep.cpp, queries in internal/BulletQueries.cpp,
// shapes in internal/BulletShapes.cpp.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Errors.h"
#include "engine/physics/internal/BulletWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ---- PhysicsWorld ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings, const CollisionLayers& layers)
    : impl_(std::make_unique<Impl>(settings, layers)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
PhysicsWorld::~PhysicsWorld() = default;

const PhysicsSettings& PhysicsWorld::Settings() const { return impl_->settings; }

// The clamped count goes to both the stored settings and Bullet's solver, so Settings() reports
// what is in use; 0 or -5 becomes 1.
void PhysicsWorld::SetSolverIterations(int iterations) {
    impl_->settings.solverIterations = std::max(1, iterations);
    impl_->world.getSolverInfo().m_numIterations = impl_->settings.solverIterations;
}

void PhysicsWorld::SetSwarmLayer(int layer) {
    // Checked before anything changes, which also keeps the shift below within 32 bits. Layer 3
    // gives group 8, and -1 gives group 0.
    if (layer < -1 || layer >= LAYER_COUNT) throw ArgumentOutOfRange("layer", "Layer is not in -1..31");
    impl_->settings.swarmLayer = layer;
    // Every body's proxy is made again below (its filter changes), now in the right place.
    impl_->broadphase.SetSwarmGroup(layer >= 0 ? static_cast<int>(1u << layer) : 0);
    // Slot 0 is skipped here and in SetLayers: index 0 stands for no body, as in
    // BodyRecord::parent.
    for (std::uint32_t s = 1; s < impl_->bodies.size(); ++s)
        if (impl_->bodies[s].alive) impl_->MarkDirty(s, false, true);
}

const CollisionLayers& PhysicsWorld::Layers() const { return impl_->layers; }

void PhysicsWorld::SetLayers(const CollisionLayers& layers) {
    impl_->layers = layers;
    // collideRows holds each layer's mask apart from the table, so the two must be replaced
    // together or pairs would be filtered by the old matrix.
    for (int i = 0; i < LAYER_COUNT; ++i) impl_->collideRows[i] = layers.CollideMask(i);
    for (std::uint32_t s = 1; s < impl_->bodies.size(); ++s)
        if (impl_->bodies[s].alive) impl_->MarkDirty(s, false, true);
}

// Takes a slot, fills its record, makes the Bullet object and leaves the body marked dirty. The
// layer is checked first, so a bad one throws before a slot is used up.
BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    Impl& w = *impl_;
    if (desc.layer < 0 || desc.layer >= LAYER_COUNT) throw ArgumentOutOfRange("layer", "Layer is not in 0..31");
    std::uint32_t slot;
    if (!w.freeBodies.empty()) {
        slot = w.freeBodies.back();
        w.freeBodies.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(w.bodies.size());
        w.bodies.emplace_back();
    }
    BodyRecord& b = w.bodies[slot];
    // The generation outlives the reset of the record; without it, an id of the slot's previous
    // body could match the new one.
    std::uint32_t generation = b.generation;
    b = BodyRecord{};
    b.generation = generation;
    b.alive = true;
    b.kind = desc.kind;
    b.trigger = desc.isTrigger;
    b.layer = desc.layer;
    b.mass = desc.mass;
    b.drag = desc.drag;
    b.angularDrag = desc.angularDrag;
    b.useGravity = desc.useGravity;
    b.constraints = desc.constraints;
    b.user = desc.user;
    // Static bodies are plain collision objects. Dynamic and kinematic ones are both btRigidBody,
    // which lets SetKinematic switch between them without making a new object.
    if (desc.kind == BodyKind::Static) {
        b.object = std::make_unique<btCollisionObject>();
        b.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    } else {
        btRigidBody::btRigidBodyConstructionInfo info(desc.mass, nullptr, &w.emptyShape);
        auto rb = std::make_unique<btRigidBody>(info);
        // Without this flag Bullet would give the body the world's gravity when it is added to the
        // world.
        if (!desc.useGravity) rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.object = std::move(rb);
        // The body remembers its place in the moving list so that DestroyBody can take it out
        // without a search.
        b.movingIndex = static_cast<int>(w.moving.size());
        w.moving.push_back(slot);
    }
    // A body has no parts at first, yet Bullet expects a shape, so the shared empty one stands in
    // until parts are built.
    b.object->setCollisionShape(&w.emptyShape);
    // Leads from a Bullet object back to its slot in bodies.
    b.object->setUserIndex(static_cast<int>(slot));
    b.object->setUserIndex2(desc.kind == BodyKind::Static ? MOTION_STATIC : MOTION_MOVING);
    b.object->setFriction(desc.friction);
    b.object->setRestitution(desc.restitution);
    // Bullet still finds the contacts of such an object but does not push anything apart.
    if (desc.isTrigger)
        b.object->setCollisionFlags(b.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    w.UpdateMass(b);
    w.UpdateDamping(b);
    b.object->setWorldTransform(btTransform(ToBt(glm::normalize(desc.rotation)), ToBt(desc.position)));
    // The interpolation pose must start equal to the world pose, as Bullet derives a kinematic
    // body's velocity from the difference between them.
    if (btRigidBody* rb = b.Rigid()) rb->setInterpolationWorldTransform(b.object->getWorldTransform());
    ++w.bodyCount;
    w.MarkDirty(slot, true, true);
    return {slot, b.generation};
}

// Takes the body out of the world first, then frees its parts, unlinks it from parent and attached
// triggers, and finally recycles the slot. A stale id returns at once, so destroying twice is
// harmless.
void PhysicsWorld::DestroyBody(BodyId id) {
    Impl& w = *impl_;
    BodyRecord* b = w.Find(id);
    if (!b) return;
    if (b->inWorld) {
        // Has to come before the removal, while the neighbours can still be found; bodies asleep
        // on top of this one would otherwise stay hanging in the air.
        w.WakeAround(*b);
        w.RemoveFromWorld(*b);
    }
    for (auto p : b->parts) {
        w.parts[p] = PartRecord{};
        w.freeParts.push_back(p);
    }
    if (b->parent) {
        BodyRecord& parent = w.bodies[b->parent];
        // The parent's slot may have been reused, so the link is removed only if the generation is
        // still the one that was attached to.
        if (parent.alive && parent.generation == b->parentGeneration) std::erase(parent.attached, id.index);
    }
    // Attached triggers are not destroyed with their parent; they stay where they are, without
    // one.
    for (auto t : b->attached) w.bodies[t].parent = 0;
    // Fills the gap with the last entry. With moving = [4, 7, 9], removing 7 puts 9 at index 1,
    // sets that body's movingIndex to 1 and leaves [4, 9].
    if (b->movingIndex >= 0) {
        std::uint32_t last = w.moving.back();
        w.moving[static_cast<std::size_t>(b->movingIndex)] = last;
        w.bodies[last].movingIndex = b->movingIndex;
        w.moving.pop_back();
    }
    std::uint32_t generation = b->generation + 1;
    *b = BodyRecord{};
    // The raised generation makes old ids fail in Find. When the 32-bit counter wraps to 0, it
    // restarts at 1, so 0 is not handed out after a wrap.
    b->generation = generation == 0 ? 1 : generation;
    w.freeBodies.push_back(id.index);
    --w.bodyCount;
}

bool PhysicsWorld::IsAlive(BodyId body) const { return impl_->Find(body) != nullptr; }
std::size_t PhysicsWorld::BodyCount() const { return impl_->bodyCount; }

PartId PhysicsWorld::AddPart(BodyId id, const ShapeDesc& shape, std::uint64_t user) {
    Impl& w = *impl_;
    BodyRecord* b = w.Find(id);
    if (!b) return {};
    // Made before a slot is taken, so an exception here would leave the lists of parts unchanged.
    auto made = MakeShape(shape);
    std::uint32_t slot;
    if (!w.freeParts.empty()) {
        slot = w.freeParts.back();
        w.freeParts.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(w.parts.size());
        w.parts.emplace_back();
    }
    PartRecord& p = w.parts[slot];
    // Parts are told apart by one world-wide serial instead of a generation per slot: a reused
    // slot gets a new number, and 0 is skipped when the counter wraps.
    p.serial = w.nextSerial++;
    if (w.nextSerial == 0) w.nextSerial = 1;
    p.body = id.index;
    p.user = user;
    p.desc = shape;
    p.shape = std::move(made);
    // Lets a Bullet shape be traced back to its part; SetPartShape has to set it again on the new
    // shape.
    p.shape->setUserIndex(static_cast<int>(slot));
    b->parts.push_back(slot);
    w.MarkDirty(id.index, true, true);
    return {slot, p.serial};
}

void PhysicsWorld::RemovePart(PartId id) {
    Impl& w = *impl_;
    PartRecord* p = w.Find(id);
    if (!p) return;
    BodyRecord& b = w.bodies[p->body];
    // Leaves the body's list before the flush, so that the rebuild no longer includes this part.
    std::erase(b.parts, id.index);
    // Nothing may point at the shape once it goes: rebuild now rather than at the next step.
    w.MarkDirty(p->body, true, true);
    w.Flush();
    w.parts[id.index] = PartRecord{};
    w.freeParts.push_back(id.index);
}

// Slot, serial and user value stay the same, so PartIds held elsewhere remain valid. Only the
// shape is marked for rebuilding, not the filter.
void PhysicsWorld::SetPartShape(PartId id, const ShapeDesc& shape) {
    Impl& w = *impl_;
    PartRecord* p = w.Find(id);
    if (!p) return;
    auto made = MakeShape(shape);
    made->setUserIndex(static_cast<int>(id.index));
    // The old shape is still referenced by the body until it is rebuilt.
    std::unique_ptr<btCollisionShape> old = std::move(p->shape);
    p->shape = std::move(made);
    p->desc = shape;
    w.MarkDirty(p->body, true, false);
    w.Flush();
}

bool PhysicsWorld::IsAlive(PartId part) const { return impl_->Find(part) != nullptr; }

BodyId PhysicsWorld::BodyOf(PartId part) const {
    const PartRecord* p = impl_->Find(part);
    return p ? impl_->IdOf(p->body) : BodyId{};
}

std::uint64_t PhysicsWorld::UserOf(PartId part) const {
    const PartRecord* p = impl_->Find(part);
    return p ? p->user : 0;
}

void PhysicsWorld::AttachTrigger(BodyId trigger, BodyId parent, const Vector3& localPosition,
                                 const Quaternion& localRotation) {
    Impl& w = *impl_;
    BodyRecord* t = w.Find(trigger);
    if (!t) return;
    // Any earlier link is undone before the new parent is looked up, so an empty or dead parent,
    // or the trigger itself, ends up as a plain detach.
    if (t->parent) {
        BodyRecord& old = w.bodies[t->parent];
        if (old.alive && old.generation == t->parentGeneration) std::erase(old.attached, trigger.index);
        t->parent = 0;
    }
    BodyRecord* p = w.Find(parent);
    if (!p || p == t) return;
    t->parent = parent.index;
    t->parentGeneration = parent.generation;
    t->attachLocal = btTransform(ToBt(glm::normalize(localRotation)), ToBt(localPosition));
    p->attached.push_back(trigger.index);
    // Puts the trigger in place now rather than after the next step. With an unrotated parent at
    // (10, 0, 0) and a local position of (0, 2, 0), it lands at (10, 2, 0).
    w.SetBodyTransform(*t, w.ObjectPose(*p) * t->attachLocal);
}

void PhysicsWorld::SetPose(BodyId id, const Vector3& position, const Quaternion& rotation) {
    Impl& w = *impl_;
    BodyRecord* b = w.Find(id);
    if (!b) return;
    w.SetBodyTransform(*b, btTransform(ToBt(glm::normalize(rotation)), ToBt(position)));
    // Attached triggers follow within the same call, so they do not lag behind a teleported
    // parent.
    w.MoveAttached(*b);
}

Vector3 PhysicsWorld::GetPosition(BodyId id) const {
    const BodyRecord* b = impl_->Find(id);
    // Bullet's transform sits at the centre of mass, and ObjectPose takes that offset off. With
    // com (0, 1, 0) and no rotation, Bullet holds y = 6 for a body whose origin is at y = 5.
    return b ? FromBt(impl_->ObjectPose(*b).getOrigin()) : Vector3(0);
}

Quaternion PhysicsWorld::GetRotation(BodyId id) const {
    const BodyRecord* b = impl_->Find(id);
    // The centre-of-mass offset shifts only the origin, so the rotation can come straight from
    // Bullet.
    return b ? FromBt(b->object->getWorldTransform().getRotation()) : Quaternion(1, 0, 0, 0);
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
    if (layer < 0 || layer >= LAYER_COUNT) throw ArgumentOutOfRange("layer", "Layer is not in 0..31");
    BodyRecord* b = impl_->Find(id);
    // Setting the same layer again returns early and spares the body a new filtering.
    if (!b || b->layer == layer) return;
    b->layer = layer;
    impl_->MarkDirty(id.index, false, true);
}

int PhysicsWorld::GetLayer(BodyId id) const {
    const BodyRecord* b = impl_->Find(id);
    return b ? b->layer : 0;
}

// Switches the existing btRigidBody in place, so the BodyId, parts and attached triggers are kept.
void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    Impl& w = *impl_;
    BodyRecord* b = w.Find(id);
    if (!b || b->kind == BodyKind::Static) return;
    BodyKind kind = kinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    if (b->kind == kind) return;
    bool wasInWorld = b->inWorld;
    btTransform pose = w.ObjectPose(*b);
    // The body leaves the world before its kind changes and is added again afterwards, because
    // Bullet sorts bodies into static, kinematic and dynamic when they are added.
    w.RemoveFromWorld(*b);
    b->kind = kind;
    w.UpdateMass(*b);
    btRigidBody* rb = b->Rigid();
    if (kinematic) {
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // The forced call also replaces DISABLE_DEACTIVATION, which setActivationState would leave
        // in place.
        rb->forceActivationState(ACTIVE_TAG);
    }
    // The new kind starts where the body is, with no velocity from a jump.
    b->object->setWorldTransform(btTransform(pose.getRotation(), pose.getOrigin() + pose.getBasis() * b->com));
    rb->setInterpolationWorldTransform(b->object->getWorldTransform());
    if (wasInWorld) w.AddToWorld(*b);
}

BodyKind PhysicsWorld::GetKind(BodyId id) const {
    const BodyRecord* b = impl_->Find(id);
    return b ? b->kind : BodyKind::Static;
}

bool PhysicsWorld::IsTrigger(BodyId id) const {
    const BodyRecord* b = impl_->Find(id);
    return b && b->trigger;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    // Also refuses NaN, and throws before the id is looked up, so even a dead body's id gets the
    // exception.
    if (!(mass > 0)) throw ArgumentOutOfRange("mass", "Mass must be above 0");
    BodyRecord* b = impl_->Find(id);
    if (!b || b->kind == BodyKind::Static) return;
    // Kinematic bodies store the value too; SetKinematic calls UpdateMass when they turn dynamic.
    b->mass = mass;
    impl_->UpdateMass(*b);
}

float PhysicsWorld::GetMass(BodyId id) const {
    const BodyRecord* b = impl_->Find(id);
    return b ? b->mass : 0.0f;
}

void PhysicsWorld::SetDrag(BodyId id, float drag, float angularDrag) {
    BodyRecord* b = impl_->Find(id);
    if (!b) return;
    b->drag = std::max(0.0f, drag);
    b->angularDrag = std::max(0.0f, angularDrag);
    impl_->UpdateDamping(*b);
}

void PhysicsWorld::SetUseGravity(BodyId id, bool on) {
    BodyRecord* b = impl_->Find(id);
    if (!b || b->useGravity == on) return;
    b->useGravity = on;
    // Bullet hands out world gravity when a body is added, so for a dynamic body the flag alone is
    // not enough: its own gravity is set too, and it is woken, since a sleeping body would not
    // start to fall.
    if (btRigidBody* rb = b->Rigid()) {
        rb->setFlags(on ? rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (b->kind == BodyKind::Dynamic) {
            rb->setGravity(on ? impl_->world.getGravity() : btVector3(0, 0, 0));
            rb->activate();
        }
    }
}

void PhysicsWorld::SetConstraints(BodyId id, std::uint8_t constraints) {
    BodyRecord* b = impl_->Find(id);
    if (!b) return;
    b->constraints = constraints;
    impl_->UpdateFactors(*b);
}

void PhysicsWorld::SetLinearVelocity(BodyId id, const Vector3& v) {
    BodyRecord* b = impl_->Find(id);
    if (!b || b->kind != BodyKind::Dynamic) return;
    auto* rb = b->Rigid();
    // The factor removes motion along frozen axes: with a linear factor of (1, 0, 1), a velocity
    // of (3, 5, 0) becomes (3, 0, 0).
    rb->setLinearVelocity(ToBt(v) * rb->getLinearFactor());
    // A zero velocity does not wake the body, so stopping one that is asleep leaves it asleep.
    if (v != Vector3(0)) rb->activate();
}

Vector3 PhysicsWorld::GetLinearVelocity(BodyId id) const {
    const BodyRecord* b = impl_->Find(id);
    return b && b->Rigid() ? FromBt(b->Rigid()->getLinearVelocity()) : Vector3(0);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const Vector3& w) {
    BodyRecord* b = impl_->Find(id);
    if (!b || b->kind != BodyKind::Dynamic) return;
    auto* rb = b->Rigid();
    rb->setAngularVelocity(ToBt(w) * rb->getAngularFactor());
    if (w != Vector3(0)) rb->activate();
}

Vector3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    const BodyRecord* b = impl_->Find(id);
    return b && b->Rigid() ? FromBt(b->Rigid()->getAngularVelocity()) : Vector3(0);
}

// Only adds to a sum per mode and marks the body pending. Calls in one mode add up: two forces of
// (0, 10, 0) are kept as (0, 20, 0).
void PhysicsWorld::AddForce(BodyId id, const Vector3& v, ForceMode mode) {
    BodyRecord* b = impl_->Find(id);
    if (!b || b->kind != BodyKind::Dynamic) return;
    btVector3 f = ToBt(v);
    switch (mode) {
    case ForceMode::Force: b->force += f; break;
    case ForceMode::Acceleration: b->accel += f; break;
    case ForceMode::Impulse: b->impulse += f; break;
    case ForceMode::VelocityChange: b->velocityChange += f; break;
    }
    impl_->MarkPending(*b);
}

// Works like AddForce, with sums of its own for the angular side.
void PhysicsWorld::AddTorque(BodyId id, const Vector3& v, ForceMode mode) {
    BodyRecord* b = impl_->Find(id);
    if (!b || b->kind != BodyKind::Dynamic) return;
    btVector3 t = ToBt(v);
    switch (mode) {
    case ForceMode::Force: b->torque += t; break;
    case ForceMode::Acceleration: b->angularAccel += t; break;
    case ForceMode::Impulse: b->angularImpulse += t; break;
    case ForceMode::VelocityChange: b->angularChange += t; break;
    }
    impl_->MarkPending(*b);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    // Bodies with pending forces are woken first, so one that was just pushed is not reported as
    // asleep.
    impl_->WakePending();
    const BodyRecord* b = impl_->Find(id);
    return b && b->kind == BodyKind::Dynamic && b->inWorld && !b->object->isActive();
}

void PhysicsWorld::WakeUp(BodyId id) {
    BodyRecord* b = impl_->Find(id);
    // Passing true forces the activation; Bullet also restarts the timer that leads to sleep.
    if (b && b->kind == BodyKind::Dynamic) b->object->activate(true);
}

} // namespace engine
