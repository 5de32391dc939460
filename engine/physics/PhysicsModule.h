#pragma once
// PhysicsModule: the engine's 3D physics. Keeps the Bullet world in step with the scene's rigid
// bodies and colliders, runs it at every fixed step and delivers contacts to the components.
#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/PhysicsWorld.h"

#include <memory>
#include <vector>

namespace engine {

class Collider;
class Component;
class GameObject;
class Rigidbody;
struct Collision;

/// The physics of one engine. Made on first use by a physics component (PhysicsModule::Of), with
/// the layers and matrix of the engine's project.json, or added by hand before.
class PhysicsModule : public EngineModule {
public:
    explicit PhysicsModule(const CollisionLayers& layers = {}, const PhysicsSettings& settings = {});
    ~PhysicsModule() override;

    /// The engine's physics module, added now when it has none (reading dataDir/project.json).
    static PhysicsModule& Of(Engine& engine);
    /// The module of the live engine, or nullptr when there is none.
    static PhysicsModule* Current() { return current_; }

    PhysicsWorld& world() { return world_; }
    const CollisionLayers& layers() const { return world_.Layers(); }

    /// Frame step 4: bodies in, one step, poses out, contacts to the components.
    void FixedStep(Engine& engine, float step) override;

    // ---- used by the physics components --------------------------------------------------
    /// Places the colliders and bodies that became active since the last step.
    void Flush();
    void AddRigidbody(Rigidbody& body);
    void RemoveRigidbody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    /// A collider's shape or trigger flag changed.
    void ColliderChanged(Collider& collider);
    /// A rigid body's kinematic flag changed.
    void KindChanged(Rigidbody& body);

    /// The collider whose part this is, or nullptr.
    Collider* ColliderOf(PartId part) const;

private:
    void Place(Collider& c);
    void Unplace(Collider& c);
    void Rebody(Rigidbody& rb);
    void SyncTransforms();
    void WriteBack();
    void Deliver();
    void Track(std::vector<Ref<Collider>>& list, Collider& c);
    void Untrack(std::vector<Ref<Collider>>& list, Collider& c);
    bool Deliverable(const Collider* c, PartId part) const;
    void DeliverTo(GameObject& receiver, Collider& self, Collider& other, const struct PhysicsEvent& e, bool selfIsA);
    void DeliverToObjects(Collider& self, Collider& other, const struct PhysicsEvent& e, bool selfIsA);

    static PhysicsModule* current_;

    PhysicsWorld world_;
    std::vector<Ref<Rigidbody>> rigidbodies_;     // every body in the world, synced each step
    std::vector<Ref<Collider>> ownColliders_;     // colliders with a body of their own (static, triggers)
    std::vector<Ref<Collider>> childParts_;       // parts not on their body's object: poses to watch
    std::vector<Ref<Collider>> pendingColliders_;
    std::vector<Ref<Rigidbody>> pendingBodies_;
    std::vector<Ref<Component>> receivers_;       // scratch of one delivery
    std::vector<ContactPoint> flipped_;           // scratch: contact normals seen from the other side
    std::vector<Ref<Rigidbody>> dropBodies_;
    std::vector<Ref<Collider>> dropColliders_;
};

} // namespace engine
