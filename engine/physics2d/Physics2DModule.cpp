/*
 * Keeps a Box2D world in step with the rigidbodies, colliders and spring joints of the scene.
 * Components are queued when added, and Flush turns the queues into Box2D objects in the order
 * bodies, colliders, joints, since each kind looks up the ones before it. A fixed step flushes,
 * copies moved transforms into Box2D, steps the world and writes the results back. Components hold
 * slots into the shared Impl, where 0 means not in the world, and the pending_ flag decides
 * whether a queue entry still counts.
 */
#include "engine/physics2d/Physics2DModule.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/physics2d/internal/Box2DWorld.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {
namespace {

constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
// An upper limit that never binds: a spring acts over any stretch.
constexpr float FAR = 1e9f;

// A component counts as gone as soon as its destruction is requested, or that of its object, even
// while references to it still resolve.
bool Gone(const Component& c) { return c.destroyRequested() || c.gameObject().destroyRequested(); }

// Rotates the x axis and measures where it lands in the x-y plane. A quarter turn about z sends
// (1, 0) to (0, 1), and atan2(1, 0) gives pi/2.
float AngleOf(const Quaternion& q) {
    Vector3 x = q * Vector3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

// A point of `own`'s local plane in the space of the body on `space`.
Vector2 InBody(const Transform& space, const Transform& own, const Vector2& local) {
    // Box2D bodies have no scale, so it is baked into the points: (1, 0.5) under scale (2, 3)
    // becomes (2, 1.5).
    if (&space == &own) {
        Vector3 s = own.lossyScale();
        return {local.x * s.x, local.y * s.y};
    }
    Vector3 world = own.TransformPoint(Vector3(local, 0));
    // Only the body's position and rotation are undone. Its scale stays in the result, because the
    // world point already includes it.
    Vector3 p = glm::inverse(space.rotation()) * (world - space.position());
    return {p.x, p.y};
}

void Erase(std::vector<Ref<Rigidbody2D>>& list, const Rigidbody2D& rb) {
    std::erase_if(list, [&](const auto& r) { return r.Id() == rb.Id(); });
}

} // namespace

// ---- the module -------------------------------------------------------------------------------

Physics2DModule* Physics2DModule::current_ = nullptr;

Physics2DModule::Physics2DModule(const CollisionLayers& layers) : impl_(std::make_unique<Impl>(layers)) {
    // The newest module becomes the current one.
    current_ = this;
}

Physics2DModule::~Physics2DModule() {
    // A newer module may have taken over, and its registration must survive this destructor.
    if (current_ == this) current_ = nullptr;
}

Physics2DModule& Physics2DModule::Of(Engine& engine) {
    // The layer file is read only when the module is first made. Problems in it are logged and do
    // not stop the module from being created.
    if (auto* m = engine.FindModule<Physics2DModule>()) return *m;
    CollisionLayers layers;
    auto project = engine.config().dataDir / "project.json";
    if (std::filesystem::exists(project)) {
        DataProblems problems;
        layers = CollisionLayers::LoadFile(project, problems);
        for (const auto& p : problems) Log::Error("{}", p.ToString());
    }
    return engine.AddModule(std::make_unique<Physics2DModule>(layers));
}

void Physics2DModule::AddRigidbody(Rigidbody2D& rb) {
    // A body already queued or already in the world is not queued twice.
    if (rb.pending_ || rb.slot_) return;
    rb.pending_ = true;
    pendingBodies_.emplace_back(&rb);
}

void Physics2DModule::RemoveRigidbody(Rigidbody2D& rb) {
    // Clearing the flag cancels a queued entry without searching the list, since Flush skips
    // entries that are no longer pending.
    rb.pending_ = false;
    if (!rb.slot_) return;
    // The colliders go with the body; those still live look for a new home.
    auto parts = std::move(rb.parts_);
    // The list is moved out and emptied first, so the loop below works on its own copy while the
    // body no longer claims any parts.
    rb.parts_.clear();
    for (auto& ref : parts)
        if (Collider2D* c = ref.Get()) {
            // Fixtures are released while their body still exists, because Box2D destroys a body's
            // fixtures along with it.
            impl_->FreeShapes(c->shapes_);
            c->shapes_ = 0;
            c->attached_ = nullptr;
            // Requeued rather than placed at once; the next Flush looks for another body above the
            // collider or makes it static.
            if (c->isActiveAndEnabled() && !Gone(*c)) AddCollider(*c);
        }
    impl_->FreeBody(rb.slot_);
    rb.slot_ = 0;
    Erase(bodies_, rb);
    // Joints on or to this body were taken by Box2D; make them again when the body returns.
    for (SpringJoint2D* j : rb.gameObject().GetComponents<SpringJoint2D>())
        if (j->slot_) {
            impl_->FreeJoint(j->slot_);
            j->slot_ = 0;
        }
}

void Physics2DModule::BodyChanged(Rigidbody2D& rb) {
    b2Body* b = impl_->Body(rb.slot_);
    // A body not yet in the world needs no update, as MakeBody reads the same fields later.
    if (!b) return;
    b->SetType(rb.bodyType_ == RigidbodyType2D::DYNAMIC     ? b2_dynamicBody
               : rb.bodyType_ == RigidbodyType2D::KINEMATIC ? b2_kinematicBody
                                                            : b2_staticBody);
    b->SetGravityScale(rb.gravityScale_);
    b->SetLinearDamping(rb.drag_);
    b->SetAngularDamping(rb.angularDrag_);
    for (auto& ref : rb.parts_)
        if (Collider2D* c = ref.Get())
            for (b2Fixture* f : impl_->shapes[c->shapes_].fixtures) {
                // Box2D stores friction and restitution per fixture, so a new material has to
                // reach each one.
                f->SetFriction(rb.sharedMaterial_.friction);
                f->SetRestitution(rb.sharedMaterial_.bounciness);
            }
    // A change of type makes Box2D recompute the mass from the fixtures, so the body's own mass is
    // put back last.
    ApplyMass(rb);
}

void Physics2DModule::ApplyMass(Rigidbody2D& rb) {
    b2Body* b = impl_->Body(rb.slot_);
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Drops any earlier override, so that the scaling below starts from the plain fixture masses
    // at density 1 and does not build up over repeated calls.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    // The fixtures give the shape of the mass; the body's own mass gives its amount.
    if (md.mass > 0) {
        // Inertia grows in proportion to mass: fixtures weighing 2 on a body of mass 6 have their
        // inertia tripled, while the centre of mass stays put.
        md.I *= rb.mass_ / md.mass;
    } else {
        // With no fixture mass there is no shape to scale, so the centre goes to the body's origin
        // and the inertia follows from the mass alone: mass 8 gives 1.
        md.center.SetZero();
        md.I = 0.125f * rb.mass_;
    }
    md.mass = rb.mass_;
    b->SetMassData(&md);
}

void Physics2DModule::AddCollider(Collider2D& c) {
    if (c.pending_ || c.shapes_) return;
    c.pending_ = true;
    pendingColliders_.emplace_back(&c);
}

void Physics2DModule::RemoveCollider(Collider2D& c) {
    c.pending_ = false;
    Unplace(c);
}

void Physics2DModule::ColliderChanged(Collider2D& c) {
    // Neither placed nor queued means the collider is not registered, and a change must not bring
    // it into the world.
    if (!c.shapes_ && !c.pending_) return;
    Unplace(c);
    // A queued collider is placed right here, so its queue entry is cancelled to keep Flush from
    // handling it again.
    c.pending_ = false;
    Place(c);
}

void Physics2DModule::Unplace(Collider2D& c) {
    if (!c.shapes_) return;
    impl_->FreeShapes(c.shapes_);
    c.shapes_ = 0;
    // Only a static collider has a body of its own, and that body is also what puts it in
    // statics_.
    if (c.ownBody_) {
        impl_->FreeBody(c.ownBody_);
        c.ownBody_ = 0;
        std::erase_if(statics_, [&](const auto& r) { return r.Id() == c.Id(); });
    }
    if (Rigidbody2D* rb = c.attached_.Get()) {
        std::erase_if(rb->parts_, [&](const auto& r) { return r.Id() == c.Id(); });
        // Removing a fixture makes Box2D recompute the mass, so the configured amount has to be
        // applied again.
        ApplyMass(*rb);
    }
    c.attached_ = nullptr;
}

void Physics2DModule::Place(Collider2D& c) {
    Rigidbody2D* rb = c.attachedRigidbody();
    if (rb && !rb->slot_) return;  // its body places it when it gets there
    Transform& t = c.transform();
    std::uint32_t bodySlot = rb ? rb->slot_ : 0;
    if (!rb) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = b2Vec2(t.position().x, t.position().y);
        def.angle = AngleOf(t.rotation());
        // A static collider gets its own body at the object's position and angle, so its shape is
        // expressed in the object's own space.
        bodySlot = c.ownBody_ = impl_->NewBody(def);
        statics_.emplace_back(&c);
    }
    b2Body* body = impl_->Body(bodySlot);
    const Transform& space = rb ? rb->transform() : t;
    PhysicsMaterial2D material = rb ? rb->sharedMaterial_ : PhysicsMaterial2D{};
    c.shapes_ = impl_->NewShapes(bodySlot);
    auto& fixtures = impl_->shapes[c.shapes_].fixtures;
    b2FixtureDef def;
    def.density = 1;
    def.friction = material.friction;
    def.restitution = material.bounciness;
    def.isSensor = c.isTrigger_;
    // Lets a query get from a fixture back to its collider; CollidersAt unpacks it.
    def.userData.pointer = Pack(c);
    if (auto* circle = dynamic_cast<CircleCollider2D*>(&c)) {
        b2CircleShape s;
        Vector3 scale = t.lossyScale();
        // The absolute values handle mirrored objects: radius 0.5 under scale (-2, 1) gives 1. The
        // lower bound keeps the radius above zero when the scale or radius is 0.
        s.m_radius = std::max(std::abs(circle->radius_) * std::max(std::abs(scale.x), std::abs(scale.y)), 1e-4f);
        s.m_p = ToB2(InBody(space, t, c.offset_));
        // CreateFixture copies the shape, so a local one is enough.
        def.shape = &s;
        fixtures.push_back(body->CreateFixture(&def));
    } else if (auto* polygon = dynamic_cast<PolygonCollider2D*>(&c)) {
        for (const auto& path : polygon->paths_) {
            std::vector<Vector2> outline;
            outline.reserve(path.size());
            for (const auto& p : path) outline.push_back(InBody(space, t, p + c.offset_));
            // A Box2D polygon must be convex, so each outline is cut into triangles and each
            // triangle becomes a fixture of the same collider.
            for (const auto& tri : Triangulate(outline)) {
                b2Vec2 v[3] = {ToB2(tri[0]), ToB2(tri[1]), ToB2(tri[2])};
                b2PolygonShape s;
                s.Set(v, 3);
                def.shape = &s;
                fixtures.push_back(body->CreateFixture(&def));
            }
        }
    }
    // Records the state just used, so that Sync acts only on later moves or layer changes.
    c.syncedVersion_ = t.version();
    c.syncedLayer_ = c.gameObject().layer();
    if (rb) {
        c.attached_ = rb;
        rb->parts_.emplace_back(&c);
        ApplyMass(*rb);
    }
}

void Physics2DModule::MakeBody(Rigidbody2D& rb) {
    Transform& t = rb.transform();
    b2BodyDef def;
    def.type = rb.bodyType_ == RigidbodyType2D::DYNAMIC     ? b2_dynamicBody
               : rb.bodyType_ == RigidbodyType2D::KINEMATIC ? b2_kinematicBody
                                                            : b2_staticBody;
    def.position = b2Vec2(t.position().x, t.position().y);
    def.angle = AngleOf(t.rotation());
    def.gravityScale = rb.gravityScale_;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    // The slot must be set before the colliders are placed, since Place turns away a body without
    // one.
    rb.slot_ = impl_->NewBody(def);
    rb.syncedVersion_ = t.version();
    rb.syncedLayer_ = rb.gameObject().layer();
    bodies_.emplace_back(&rb);
    ApplyMass(rb);
    for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>()) {
        // Queued colliders are left to Flush, and those with a nearer enabled body stay with that
        // body.
        if (!c->isActiveAndEnabled() || c->pending_ || c->attachedRigidbody() != &rb) continue;
        if (c->shapes_) {
            if (c->attached_.Id() == rb.Id()) continue;
            // The collider was static or belonged to another body until now, so it leaves that
            // place before joining this one.
            Unplace(*c);
        }
        Place(*c);
    }
}

void Physics2DModule::AddJoint(SpringJoint2D& j) {
    if (j.pending_ || j.slot_) return;
    j.pending_ = true;
    pendingJoints_.emplace_back(&j);
}

void Physics2DModule::RemoveJoint(SpringJoint2D& j) {
    j.pending_ = false;
    impl_->FreeJoint(j.slot_);
    j.slot_ = 0;
}

// Fills in the length and spring values for both new and changed joints. bodyA and bodyB must
// already be set in d, because b2LinearStiffness works from their masses.
static void SpringOf(const SpringJoint2D& j, float length, b2DistanceJointDef& d) {
    d.length = length;
    if (j.frequency() > 0) {
        b2LinearStiffness(d.stiffness, d.damping, j.frequency(), j.dampingRatio(), d.bodyA, d.bodyB);
        d.minLength = 0;
        d.maxLength = FAR;
    } else {
        d.stiffness = d.damping = 0;
        // Equal limits make a rigid rod: at frequency 0 and length 2 the anchors are held exactly
        // 2 apart.
        d.minLength = d.maxLength = length;
    }
}

void Physics2DModule::MakeJoint(SpringJoint2D& j) {
    auto* own = j.GetComponent<Rigidbody2D>();
    Rigidbody2D* other = j.connectedBody_.Get();
    b2Body* a = own ? impl_->Body(own->slot_) : nullptr;
    if (!a) {
        Log::Warning("SpringJoint2D on '{}' has no Rigidbody2D in the world; it does nothing", j.gameObject().name());
        return;
    }
    // Without a connected body the joint hangs on the ground body, and connectedAnchor_ is then
    // read as a world point.
    b2Body* b = other ? impl_->Body(other->slot_) : impl_->ground;
    if (!b) return;  // the connected body is not in the world (inactive): no joint until it is
    b2Vec2 worldA = a->GetWorldPoint(ToB2(j.anchor_));
    b2Vec2 worldB = other ? b->GetWorldPoint(ToB2(j.connectedAnchor_)) : ToB2(j.connectedAnchor_);
    b2DistanceJointDef d;
    // Sets the bodies and local anchors, and the length as the current distance between the two
    // world points.
    d.Initialize(a, b, worldA, worldB);
    d.collideConnected = false;
    // The distance is measured once. If the anchors were 3 apart at first and the joint is remade
    // while stretched to 5, the rest length remains 3.
    if (j.autoConfigureDistance_ && !j.distanceConfigured_) {
        j.distance_ = d.length;
    }
    j.distanceConfigured_ = true;
    SpringOf(j, j.distance_, d);
    j.slot_ = impl_->NewJoint(d);
    // A sleeping body would not respond to the new spring.
    a->SetAwake(true);
}

void Physics2DModule::JointChanged(SpringJoint2D& j, bool remake) {
    // A joint not in the world has nothing to update; MakeJoint reads the current values when it
    // builds one.
    if (!j.slot_) return;
    b2Joint* joint = impl_->joints[j.slot_].joint;
    if (remake || !joint) {
        // The slot has to be released first, because AddJoint ignores a joint that still holds
        // one. The Flush then rebuilds it before returning.
        RemoveJoint(j);
        AddJoint(j);
        Flush();
        return;
    }
    auto* d = static_cast<b2DistanceJoint*>(joint);
    b2DistanceJointDef def;
    def.bodyA = d->GetBodyA();
    def.bodyB = d->GetBodyB();
    SpringOf(j, j.distance_, def);
    // Widen before narrowing so that Box2D's clamping keeps the new values.
    d->SetMaxLength(FAR);
    // When a rod of length 2 becomes one of length 5, the new minimum would be cut back to 2 if
    // the maximum were still 2.
    d->SetMinLength(def.minLength);
    d->SetMaxLength(def.maxLength);
    d->SetLength(def.length);
    d->SetStiffness(def.stiffness);
    d->SetDamping(def.damping);
    d->GetBodyA()->SetAwake(true);
    d->GetBodyB()->SetAwake(true);
}

void Physics2DModule::Flush() {
    if (pendingBodies_.empty() && pendingColliders_.empty() && pendingJoints_.empty()) return;
    for (std::size_t i = 0; i < pendingBodies_.size(); ++i) {
        Rigidbody2D* rb = pendingBodies_[i].Get();
        if (!rb || !rb->pending_) continue;
        rb->pending_ = false;
        // The component may have been disabled or marked for destruction while it waited in the
        // queue.
        if (rb->isActiveAndEnabled() && !Gone(*rb)) MakeBody(*rb);
    }
    pendingBodies_.clear();
    for (std::size_t i = 0; i < pendingColliders_.size(); ++i) {
        Collider2D* c = pendingColliders_[i].Get();
        if (!c || !c->pending_) continue;
        c->pending_ = false;
        // By now each queued body that qualified has its slot, so a collider can join it directly.
        if (c->isActiveAndEnabled() && !Gone(*c) && !c->shapes_) Place(*c);
    }
    pendingColliders_.clear();
    // Works on a moved-out list, so a joint queued during the loop waits for the next Flush and
    // does not disturb the iteration.
    auto joints = std::move(pendingJoints_);
    pendingJoints_.clear();
    for (auto& ref : joints) {
        SpringJoint2D* j = ref.Get();
        if (!j || !j->pending_) continue;
        j->pending_ = false;
        if (j->isActiveAndEnabled() && !Gone(*j) && !j->slot_) MakeJoint(*j);
    }
}

void Physics2DModule::Sync() {
    // RemoveRigidbody erases from bodies_, so the doomed bodies are collected first and removed
    // after the loop.
    std::vector<Ref<Rigidbody2D>> dropped;
    for (auto& ref : bodies_) {
        Rigidbody2D* rb = ref.Get();
        if (!rb) continue;
        if (Gone(*rb)) {
            dropped.push_back(ref);
            continue;
        }
        Transform& t = rb->transform();
        b2Body* b = impl_->Body(rb->slot_);
        // A version that differs from the recorded one means the transform was changed since the
        // last sync, so Box2D has to follow it.
        if (t.version() != rb->syncedVersion_) {
            rb->syncedVersion_ = t.version();
            b->SetTransform(b2Vec2(t.position().x, t.position().y), AngleOf(t.rotation()));
            // SetTransform does not wake a sleeping body, which could otherwise hang in place
            // after being moved.
            b->SetAwake(true);
        }
        if (rb->gameObject().layer() != rb->syncedLayer_) {
            rb->syncedLayer_ = rb->gameObject().layer();
            // Makes Box2D decide again which contacts the new layer allows.
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
        }
    }
    for (auto& ref : dropped)
        if (Rigidbody2D* rb = ref.Get()) RemoveRigidbody(*rb);
    for (auto& ref : statics_) {
        Collider2D* c = ref.Get();
        if (!c || Gone(*c)) continue;
        Transform& t = c->transform();
        b2Body* b = impl_->Body(c->ownBody_);
        if (t.version() != c->syncedVersion_) {
            c->syncedVersion_ = t.version();
            b->SetTransform(b2Vec2(t.position().x, t.position().y), AngleOf(t.rotation()));
        }
        if (c->gameObject().layer() != c->syncedLayer_) {
            c->syncedLayer_ = c->gameObject().layer();
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
        }
    }
}

void Physics2DModule::WriteBack() {
    for (auto& ref : bodies_) {
        Rigidbody2D* rb = ref.Get();
        if (!rb) continue;
        b2Body* b = impl_->Body(rb->slot_);
        // A sleeping body has not moved, so its transform is left untouched.
        if (!b || b->GetType() != b2_dynamicBody || !b->IsAwake()) continue;
        Transform& t = rb->transform();
        // The simulation knows no depth, so the object keeps its own z.
        float z = t.position().z;
        b2Vec2 p = b->GetPosition();
        t.SetPositionAndRotation({p.x, p.y, z}, glm::angleAxis(b->GetAngle(), Vector3(0, 0, 1)));
        // Marks this write as already synced. Otherwise the next Sync would take it for an outside
        // move and wake the body on every step, so it could never fall asleep.
        rb->syncedVersion_ = t.version();
    }
}

void Physics2DModule::FixedStep(Engine&, float step) {
    // Changes made since the last step must reach Box2D before it simulates, and the results are
    // copied back only afterwards.
    Flush();
    Sync();
    impl_->world.Step(step, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    WriteBack();
}

std::vector<Collider2D*> Physics2DModule::CollidersAt(const Vector2& point, std::uint32_t layerMask) {
    // Colliders still waiting in the queue have to be placed before they can be found.
    Flush();
    struct Query : b2QueryCallback {
        b2Vec2 p;
        std::uint32_t mask;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            // The box query matches bounding boxes only, so the exact shape is tested here.
            // Returning true continues the search.
            if (!f->TestPoint(p)) return true;
            auto* c = Unpack<Collider2D>(f->GetUserData().pointer);
            // Moves the layer's bit to the lowest place: layer 3 with mask 8 gives 8 >> 3 = 1, a
            // match. The & 31 keeps the shift within the mask's 32 bits. The search of the found
            // list keeps a polygon from appearing twice when the point touches two of its
            // triangles.
            if (c && (mask >> (c->gameObject().layer() & 31) & 1u) &&
                std::find(found.begin(), found.end(), c) == found.end())
                found.push_back(c);
            return true;
        }
    } q;
    q.p = ToB2(point);
    q.mask = layerMask;
    b2AABB box;
    // A tiny box around the point, 0.001 to each side, is enough to pick the candidates.
    box.lowerBound = q.p - b2Vec2(1e-3f, 1e-3f);
    box.upperBound = q.p + b2Vec2(1e-3f, 1e-3f);
    impl_->world.QueryAABB(&q, box);
    return q.found;
}

bool Physics2DModule::Contains(const Collider2D& c, const Vector2& point) {
    Flush();
    // A collider that has not been placed, such as a disabled one, contains no point.
    if (!c.shapes_) return false;
    for (b2Fixture* f : impl_->shapes[c.shapes_].fixtures)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

} // namespace engine
