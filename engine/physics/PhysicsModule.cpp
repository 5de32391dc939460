/*
 * Keeps a physics world in step with the scene's components. Added bodies and colliders wait in
 * pending lists until Flush places them; each fixed step then copies changed transforms in, steps
 * the world, writes moved poses back and hands the contact events to components. A placed collider
 * is either a part of its rigid body or, when it is static or a trigger, a part of a body of its
 * own. Components store their slot in the tracking lists, which must stay correct when entries
 * move, and the last synced version, layer and scale, which show what has changed.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneReader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ProjectPhysics.h"
#include "engine/physics/Rigidbody.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace engine {
namespace {

// Bodies and parts carry their component's handle id, so an event finds its collider in one step.
std::uint64_t Pack(const Object& o) {
    // The index takes the upper 32 bits and the generation the lower: index 5, generation 2 packs
    // to 0x0000000500000002.
    ObjectId id = o.Id();
    return (std::uint64_t(id.index) << 32) | id.generation;
}

// The cast is unchecked, so T must be the type that was packed: Collider for a part's value,
// Rigidbody for a body's. Callers test the result for null.
template <class T> T* Unpack(std::uint64_t user) {
    Object* o = ObjectTable::Instance().Find({std::uint32_t(user >> 32), std::uint32_t(user)});
    return static_cast<T*>(o);
}

// True as soon as destruction is requested for the component or for its object, while both can
// still be reached.
bool Gone(const Component& c) { return c.destroyRequested() || c.gameObject().destroyRequested(); }

// The pose of `t` in the space of `body`.
void RelativePose(const Transform& body, const Transform& t, Vector3& position, Quaternion& rotation) {
    // Example: a body at (10, 0, 0) turned 90 degrees about Y and a transform at (10, 0, -1) give
    // the position (1, 0, 0). The body's scale is not divided out, so the offset stays in world
    // units.
    Quaternion inverse = glm::inverse(body.rotation());
    position = inverse * (t.position() - body.position());
    rotation = glm::normalize(inverse * t.rotation());
}

} // namespace

PhysicsModule* PhysicsModule::current_ = nullptr;

PhysicsModule::PhysicsModule(const CollisionLayers& layers, const PhysicsSettings& settings)
    : world_(settings, layers) {
    current_ = this;
}

PhysicsModule::~PhysicsModule() {
    // A module built later has already put itself in current_, and must not be cleared by the
    // older one going away.
    if (current_ == this) current_ = nullptr;
}

// The first call for an engine builds and adds the module; later calls find it. Without a
// project.json the defaults of ProjectPhysics apply, and problems in the file are logged without
// stopping the creation.
PhysicsModule& PhysicsModule::Of(Engine& engine) {
    if (PhysicsModule* m = engine.FindModule<PhysicsModule>()) return *m;
    ProjectPhysics project;
    auto file = engine.config().dataDir / "project.json";
    if (std::filesystem::exists(file)) {
        DataProblems problems;
        // The engine has read the file already; only a file it could not use (kept as {}) is
        // read again, for its problems.
        const nlohmann::json& read = engine.projectSettings();
        if (read.is_object() && !read.empty()) project = ProjectPhysics::FromJson(read, DisplayPath(file), problems);
        else project = ProjectPhysics::LoadFile(file, problems);
        for (const auto& p : problems) Log::Error("{}", p.ToString());
    }
    // Set after the file is read, so the engine's own step length wins over any value from the
    // project.
    project.settings.fixedStep = engine.time().fixedDeltaTime();
    return engine.AddModule(std::make_unique<PhysicsModule>(project.layers, project.settings));
}

Collider* PhysicsModule::ColliderOf(PartId part) const {
    if (!world_.IsAlive(part)) return nullptr;
    Collider* c = Unpack<Collider>(world_.UserOf(part));
    // A collider that was rebuilt holds a new part id, so an old id must not lead to it.
    return c && c->part_ == part ? c : nullptr;
}

// ---- bookkeeping ----------------------------------------------------------------------------

void PhysicsModule::Track(std::vector<Ref<Collider>>& list, Collider& c) {
    c.listIndex_ = static_cast<int>(list.size());
    list.emplace_back(&c);
}

// Removes by swapping: taking index 1 out of [A, B, C, D] moves D into slot 1, sets its index to 1
// and drops the last slot. List order is therefore not kept, and no caller may be looping over the
// list. An index whose slot holds another collider leaves the list alone.
void PhysicsModule::Untrack(std::vector<Ref<Collider>>& list, Collider& c) {
    if (c.listIndex_ < 0) return;
    auto index = static_cast<std::size_t>(c.listIndex_);
    if (index < list.size() && list[index].Id() == c.Id()) {
        list[index] = list.back();
        if (Collider* moved = list[index].Get()) moved->listIndex_ = static_cast<int>(index);
        list.pop_back();
    }
    // Has to come last: when c is the final entry, the swap above has just written its index
    // again.
    c.listIndex_ = -1;
}

void PhysicsModule::AddRigidbody(Rigidbody& rb) {
    if (rb.pending_ || rb.body_) return;
    rb.pending_ = true;
    pendingBodies_.emplace_back(&rb);
}

void PhysicsModule::RemoveRigidbody(Rigidbody& rb) {
    // Clearing the flag cancels a waiting add; the entry stays in the pending list and Flush
    // passes over it.
    rb.pending_ = false;
    if (!rb.body_) return;
    world_.DestroyBody(rb.body_);
    rb.body_ = {};
    auto index = static_cast<std::size_t>(rb.listIndex_);
    if (rb.listIndex_ >= 0 && index < rigidbodies_.size()) {
        rigidbodies_[index] = rigidbodies_.back();
        if (Rigidbody* moved = rigidbodies_[index].Get()) moved->listIndex_ = rb.listIndex_;
        rigidbodies_.pop_back();
    }
    rb.listIndex_ = -1;
    rb.childParts_ = 0;
    // Its colliders went with the body: the live ones find a new home (static, or an outer body).
    auto parts = std::move(rb.parts_);
    // A moved-from container has no guaranteed content, so it is emptied explicitly.
    rb.parts_.clear();
    for (auto& ref : parts) {
        Collider* c = ref.Get();
        if (!c) continue;
        if (c->listIndex_ >= 0) Untrack(childParts_, *c);
        // The part vanished with the body, so the ids are simply reset here; Unplace would ask the
        // world to remove a part that no longer exists.
        c->part_ = {};
        c->attached_ = nullptr;
        if (c->isActiveAndEnabled() && !Gone(*c)) AddCollider(*c);
    }
    // Triggers that followed it.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true))
        if (c->ownBody_ && c->attached_.Id() == rb.Id()) {
            // These have bodies of their own and are not in rb.parts_, so they need the full
            // Unplace.
            Unplace(*c);
            if (c->isActiveAndEnabled() && !Gone(*c)) AddCollider(*c);
        }
}

void PhysicsModule::AddCollider(Collider& c) {
    if (c.pending_ || c.part_) return;
    c.pending_ = true;
    pendingColliders_.emplace_back(&c);
}

void PhysicsModule::RemoveCollider(Collider& c) {
    c.pending_ = false;
    Unplace(c);
}

void PhysicsModule::ColliderChanged(Collider& c) {
    if (!c.part_) return;  // not in the world yet: it will be built as it is
    bool own = static_cast<bool>(c.ownBody_);
    bool trigger = own && world_.IsTrigger(c.ownBody_);
    Rigidbody* rb = c.attached_.Get();
    // The shape can be swapped only while the collider keeps its form. A solid part of a body that
    // is switched to trigger has `trigger` false against isTrigger_ true, so it is taken out and
    // queued, and the next Flush builds it a body of its own.
    if (trigger == c.isTrigger_ && (own || rb)) {
        // Same kind of body: swap the shape and keep the contacts going.
        world_.SetPartShape(c.part_, c.ShapeIn(own ? c.transform() : rb->transform()));
        return;
    }
    Unplace(c);
    AddCollider(c);
}

void PhysicsModule::KindChanged(Rigidbody& rb) {
    if (rb.body_) world_.SetKinematic(rb.body_, rb.isKinematic_);
}

// Undoes Place for either form and does nothing for a collider that is not placed. Destroying an
// own body takes its part along, so only a part on a rigid body is removed singly.
void PhysicsModule::Unplace(Collider& c) {
    if (c.ownBody_) {
        world_.DestroyBody(c.ownBody_);
        c.ownBody_ = {};
        Untrack(ownColliders_, c);
    } else if (c.part_) {
        world_.RemovePart(c.part_);
        if (Rigidbody* rb = c.attached_.Get()) {
            std::erase_if(rb->parts_, [&](const Ref<Collider>& r) { return r.Id() == c.Id(); });
            // childParts_ counts just the parts on objects other than the body's, which are the
            // ones with a list index. The test must run before Untrack resets that index to -1.
            if (c.listIndex_ >= 0) --rb->childParts_;
        }
        Untrack(childParts_, c);
    }
    c.part_ = {};
    c.attached_ = nullptr;
}

// The attached body and the trigger flag choose the form. A solid collider under a body becomes a
// part of it, a trigger under a body gets a kinematic body that follows it, and a collider with no
// body above it gets a static one.
void PhysicsModule::Place(Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    // A body that is not in the world yet places its colliders itself when it gets there.
    if (rb && !rb->body_) return;
    Transform& t = c.transform();
    int layer = c.gameObject().layer();
    // Recorded now so that the next SyncTransforms does not take the placing itself for a change.
    c.syncedVersion_ = t.version();
    c.syncedLayer_ = layer;
    c.syncedScale_ = t.lossyScale();
    if (rb && !c.isTrigger_) {
        Transform& space = rb->transform();
        c.part_ = world_.AddPart(rb->body_, c.ShapeIn(space), Pack(c));
        c.attached_ = rb;
        rb->parts_.emplace_back(&c);
        // A collider on the body's own object cannot move relative to it, so it is left untracked
        // and its listIndex_ stays -1.
        if (&t != &space) {
            RelativePose(space, t, c.relativePosition_, c.relativeRotation_);
            Track(childParts_, c);
            ++rb->childParts_;
        }
        return;
    }
    BodyDesc d;
    d.kind = rb ? BodyKind::Kinematic : BodyKind::Static;
    d.isTrigger = c.isTrigger_;
    d.layer = layer;
    d.position = t.position();
    d.rotation = t.rotation();
    c.ownBody_ = world_.CreateBody(d);
    c.part_ = world_.AddPart(c.ownBody_, c.ShapeIn(t), Pack(c));
    if (rb) {
        // A trigger on a moving body rides along with it.
        c.attached_ = rb;
        RelativePose(rb->transform(), t, c.relativePosition_, c.relativeRotation_);
        world_.AttachTrigger(c.ownBody_, rb->body_, c.relativePosition_, c.relativeRotation_);
    }
    Track(ownColliders_, c);
}

void PhysicsModule::Rebody(Rigidbody& rb) {
    Transform& t = rb.transform();
    BodyDesc d;
    d.kind = rb.isKinematic_ ? BodyKind::Kinematic : BodyKind::Dynamic;
    d.layer = rb.gameObject().layer();
    d.position = t.position();
    d.rotation = t.rotation();
    d.mass = rb.mass_;
    d.drag = rb.drag_;
    d.angularDrag = rb.angularDrag_;
    d.useGravity = rb.useGravity_;
    d.constraints = rb.constraints_;
    // WriteBack finds the component for a moved body through this value.
    d.user = Pack(rb);
    rb.body_ = world_.CreateBody(d);
    rb.syncedVersion_ = t.version();
    rb.syncedLayer_ = d.layer;
    rb.syncedScale_ = t.lossyScale();
    rb.listIndex_ = static_cast<int>(rigidbodies_.size());
    rigidbodies_.emplace_back(&rb);
    // Colliders already in the world below it now belong to it (a body added at run time).
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
        // Waiting colliders are left to Flush, which places them once the bodies are done.
        // Colliders that belong to another body further down are not touched.
        if (!c->isActiveAndEnabled() || c->pending_ || c->attachedRigidbody() != &rb) continue;
        if (c->part_) {
            if (c->attached_.Id() == rb.Id()) continue;
            // Until now it was static or belonged to an outer body, so that form has to go first.
            Unplace(*c);
        }
        Place(*c);
    }
}

void PhysicsModule::Flush() {
    if (pendingBodies_.empty() && pendingColliders_.empty()) return;
    // Bodies first, so that their colliders become parts of them rather than static colliders.
    for (std::size_t i = 0; i < pendingBodies_.size(); ++i) {
        Rigidbody* rb = pendingBodies_[i].Get();
        // The flag is false when the component was removed again, or when an earlier entry for it
        // was already handled: add, remove, add leaves two entries but builds one body.
        if (!rb || !rb->pending_) continue;
        rb->pending_ = false;
        if (rb->isActiveAndEnabled() && !Gone(*rb)) Rebody(*rb);
    }
    pendingBodies_.clear();
    for (std::size_t i = 0; i < pendingColliders_.size(); ++i) {
        Collider* c = pendingColliders_[i].Get();
        if (!c || !c->pending_) continue;
        c->pending_ = false;
        if (c->isActiveAndEnabled() && !Gone(*c) && !c->part_) Place(*c);
    }
    pendingColliders_.clear();
}

// ---- the step -------------------------------------------------------------------------------

void PhysicsModule::SyncTransforms() {
    // Removals are collected and done at the end, because they swap entries within the very lists
    // walked below.
    dropBodies_.clear();
    dropColliders_.clear();
    for (auto& ref : rigidbodies_) {
        Rigidbody* rb = ref.Get();
        if (!rb) continue;
        GameObject& go = rb->gameObject();
        // Destroyed during the frame: out of the world now, not at the end of the frame.
        if (go.destroyRequested() || rb->destroyRequested()) {
            dropBodies_.emplace_back(rb);
            continue;
        }
        Transform& t = go.transform();
        // WriteBack records the version after its own writes, so a difference here means that
        // something else moved the transform.
        if (t.version() != rb->syncedVersion_) {
            rb->syncedVersion_ = t.version();
            Vector3 scale = t.lossyScale();
            // Shapes are built with the scale in them, so a new scale needs new shapes, while a
            // plain move only needs SetPose.
            if (scale != rb->syncedScale_) {
                rb->syncedScale_ = scale;
                for (auto& p : rb->parts_)
                    if (Collider* c = p.Get()) world_.SetPartShape(c->part_, c->ShapeIn(t));
            }
            world_.SetPose(rb->body_, t.position(), t.rotation());
        }
        if (go.layer() != rb->syncedLayer_) {
            rb->syncedLayer_ = go.layer();
            world_.SetLayer(rb->body_, go.layer());
        }
    }
    for (auto& ref : ownColliders_) {
        Collider* c = ref.Get();
        if (!c) continue;
        GameObject& go = c->gameObject();
        if (Gone(*c)) {
            dropColliders_.emplace_back(c);
            continue;
        }
        Transform& t = go.transform();
        if (t.version() != c->syncedVersion_) {
            c->syncedVersion_ = t.version();
            Vector3 scale = t.lossyScale();
            if (scale != c->syncedScale_) {
                c->syncedScale_ = scale;
                world_.SetPartShape(c->part_, c->ShapeIn(t));
            }
            if (Rigidbody* rb = c->attached_.Get()) {
                // It rides on its body; only a move relative to the body matters.
                Vector3 p;
                Quaternion q;
                RelativePose(rb->transform(), t, p, q);
                if (p != c->relativePosition_ || q != c->relativeRotation_) {
                    c->relativePosition_ = p;
                    c->relativeRotation_ = q;
                    world_.AttachTrigger(c->ownBody_, rb->body_, p, q);
                }
            } else {
                world_.SetPose(c->ownBody_, t.position(), t.rotation());
            }
        }
        if (go.layer() != c->syncedLayer_) {
            c->syncedLayer_ = go.layer();
            world_.SetLayer(c->ownBody_, go.layer());
        }
    }
    for (auto& ref : childParts_) {
        Collider* c = ref.Get();
        Rigidbody* rb = c ? c->attached_.Get() : nullptr;
        // A collider about to be destroyed is only passed over here; Deliverable keeps its events
        // from reaching handlers.
        if (!rb || Gone(*c)) continue;
        Transform& t = c->transform();
        if (t.version() == c->syncedVersion_) continue;
        c->syncedVersion_ = t.version();
        Vector3 p;
        Quaternion q;
        RelativePose(rb->transform(), t, p, q);
        Vector3 scale = t.lossyScale();
        // The version also changes when the child is carried along by its body. Comparing the
        // relative pose and scale tells that apart from a real shift on the body, and spares the
        // body a needless rebuild.
        if (p != c->relativePosition_ || q != c->relativeRotation_ || scale != c->syncedScale_) {
            c->relativePosition_ = p;
            c->relativeRotation_ = q;
            c->syncedScale_ = scale;
            world_.SetPartShape(c->part_, c->ShapeIn(rb->transform()));
        }
    }
    // Live colliders freed by these removals are queued again. This step's Flush has already run,
    // so they are missing from the world until the next one.
    for (auto& ref : dropBodies_)
        if (Rigidbody* rb = ref.Get()) RemoveRigidbody(*rb);
    for (auto& ref : dropColliders_)
        if (Collider* c = ref.Get()) RemoveCollider(*c);
}

void PhysicsModule::WriteBack() {
    for (const BodyPose& pose : world_.MovedBodies()) {
        Rigidbody* rb = Unpack<Rigidbody>(pose.user);
        // Drops a pose whose value leads to no rigid body, or to one that now has a different
        // body.
        if (!rb || rb->body_ != pose.body) continue;
        Transform& t = rb->transform();
        t.SetPositionAndRotation(pose.position, pose.rotation);
        // The physics' own write is not a teleport, and it leaves the children where they sit on the
        // body: re-deriving their place from world poses would differ by rounding and rebuild (and
        // wake) the body every step.
        rb->syncedVersion_ = t.version();
        // Only parts on other objects compare their own versions (a part on the body's object moves
        // with the body, and a collider placed anew takes its version then): a ball has none.
        if (rb->childParts_ > 0)
            for (auto& p : rb->parts_)
                if (Collider* c = p.Get(); c && c->listIndex_ >= 0) c->syncedVersion_ = c->transform().version();
    }
}

bool PhysicsModule::Deliverable(const Collider* c, PartId part) const {
    // The part comparison catches a collider that an earlier handler caused to be rebuilt: the
    // event speaks of its old part. Events about a part no longer alive are dropped too.
    return c && c->part_ == part && world_.IsAlive(part) && c->isActiveAndEnabled() && !Gone(*c);
}

void PhysicsModule::DeliverTo(GameObject& receiver, Collider& self, Collider& other, const PhysicsEvent& e,
                              bool selfIsA) {
    // Handlers may add or remove components, so the receivers are copied to refs first and each is
    // checked again before its call; a component added meanwhile does not hear this event.
    // receivers_ and flipped_ are refilled by every call, so calls must not nest.
    receivers_.clear();
    for (const auto& c : receiver.components()) receivers_.emplace_back(c.get());
    Ref<Collider> selfRef(&self), otherRef(&other);
    PartId selfPart = selfIsA ? e.a : e.b, otherPart = selfIsA ? e.b : e.a;
    bool trigger = e.kind == PhysicsEventKind::TriggerBegin || e.kind == PhysicsEventKind::TriggerEnd;
    Collision collision;
    if (!trigger) {
        collision.collider = otherRef;
        collision.thisCollider = selfRef;
        collision.rigidbody = other.attached_;
        // The event stores the velocity from a's side, so b gets it negated: (2, 0, -3) becomes
        // (-2, 0, 3).
        collision.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
        auto points = world_.EventPoints().subspan(e.firstPoint, e.pointCount);
        if (selfIsA) {
            collision.contacts = points;
        } else {
            // The world's normals point towards a; seen from b they turn round.
            flipped_.assign(points.begin(), points.end());
            for (auto& p : flipped_) p.normal = -p.normal;
            collision.contacts = flipped_;
        }
    }
    for (const auto& ref : receivers_) {
        Component* comp = ref.Get();
        if (!comp || !comp->isActiveAndEnabled() || comp->destroyRequested()) continue;
        // A handler may have destroyed or switched off either side: the pair is over then.
        if (!Deliverable(selfRef.Get(), selfPart) || !Deliverable(otherRef.Get(), otherPart)) return;
        switch (e.kind) {
        case PhysicsEventKind::CollisionBegin:
            Lifecycle::SafeCall(*comp, "OnCollisionEnter", [&] { comp->OnCollisionEnter(collision); });
            break;
        case PhysicsEventKind::CollisionEnd:
            Lifecycle::SafeCall(*comp, "OnCollisionExit", [&] { comp->OnCollisionExit(collision); });
            break;
        case PhysicsEventKind::TriggerBegin:
            Lifecycle::SafeCall(*comp, "OnTriggerEnter", [&] { comp->OnTriggerEnter(*otherRef.Get()); });
            break;
        case PhysicsEventKind::TriggerEnd:
            Lifecycle::SafeCall(*comp, "OnTriggerExit", [&] { comp->OnTriggerExit(*otherRef.Get()); });
            break;
        }
    }
}

void PhysicsModule::DeliverToObjects(Collider& self, Collider& other, const PhysicsEvent& e, bool selfIsA) {
    Ref<Collider> selfRef(&self), otherRef(&other);
    Ref<GameObject> bodyObject;
    // Looked up before the first delivery, since a handler may detach the collider from its body.
    // It stays empty when the collider sits on the body's own object, which would otherwise hear
    // the event twice.
    if (Rigidbody* rb = self.attached_.Get())
        if (&rb->gameObject() != &self.gameObject()) bodyObject = &rb->gameObject();
    DeliverTo(self.gameObject(), self, other, e, selfIsA);
    // The body's object hears of its children's contacts too.
    GameObject* g = bodyObject.Get();
    // The handlers that just ran may have destroyed either collider, so both are fetched again
    // through their refs.
    Collider* s = selfRef.Get();
    Collider* o = otherRef.Get();
    if (g && s && o) DeliverTo(*g, *s, *o, e, selfIsA);
}

void PhysicsModule::Deliver() {
    for (const PhysicsEvent& e : world_.Events()) {
        Collider* a = Unpack<Collider>(e.userA);
        Collider* b = Unpack<Collider>(e.userB);
        if (!Deliverable(a, e.a) || !Deliverable(b, e.b)) continue;
        DeliverToObjects(*a, *b, e, true);
        // Side a's handlers may have removed or rebuilt either collider, so both are looked up
        // afresh. If a's handler destroys b, b's side is never told of the contact.
        a = Unpack<Collider>(e.userA);
        b = Unpack<Collider>(e.userB);
        if (!Deliverable(a, e.a) || !Deliverable(b, e.b)) continue;
        DeliverToObjects(*b, *a, e, false);
    }
}

// The order matters. Flush lets new objects take part in this step, and syncing before Step makes
// game code's moves count. Writing back before delivery means that handlers read the transforms as
// they are after the step.
void PhysicsModule::FixedStep(Engine&, float step) {
    Flush();
    SyncTransforms();
    world_.Step(step);
    WriteBack();
    Deliver();
}

} // namespace engine
