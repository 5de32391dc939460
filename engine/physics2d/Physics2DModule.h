#pragma once
// Physics2DModule: the engine's 2D physics over Box2D. Keeps the Box2D world in step with the
// scene's 2D bodies, colliders and spring joints and runs it at every fixed step.
#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionLayers.h"

#include <memory>
#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;
class SpringJoint2D;

/// The 2D physics of one engine, made on first use (Physics2DModule::Of) with the layer matrix of
/// project.json ("collide" pairs; the 3D and 2D physics share it).
class Physics2DModule : public EngineModule {
public:
    explicit Physics2DModule(const CollisionLayers& layers = {});
    ~Physics2DModule() override;

    /// The engine's 2D physics, added now when it has none.
    static Physics2DModule& Of(Engine& engine);
    /// The module of the live engine, or nullptr.
    static Physics2DModule* Current() { return current_; }

    /// Frame step 4: transforms in, one step, poses out.
    void FixedStep(Engine& engine, float step) override;

    // ---- used by the 2D components ---------------------------------------------------------
    /// Places what became active since the last step (bodies, then colliders, then joints).
    void Flush();
    void AddRigidbody(Rigidbody2D& body);
    void RemoveRigidbody(Rigidbody2D& body);
    /// Type, mass, gravity scale, drag or material changed.
    void BodyChanged(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void ColliderChanged(Collider2D& collider);
    void AddJoint(SpringJoint2D& joint);
    void RemoveJoint(SpringJoint2D& joint);
    /// Distance, frequency or damping changed (kept) or anchors and bodies changed (remade).
    void JointChanged(SpringJoint2D& joint, bool remake);

    /// Colliders on a layer of `layerMask` that contain the world point.
    std::vector<Collider2D*> CollidersAt(const Vector2& point, std::uint32_t layerMask);
    /// Whether a placed collider contains the world point.
    bool Contains(const Collider2D& collider, const Vector2& point);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    void Place(Collider2D& c);
    void Unplace(Collider2D& c);
    void MakeBody(Rigidbody2D& rb);
    void MakeJoint(SpringJoint2D& j);
    void ApplyMass(Rigidbody2D& rb);
    void Sync();
    void WriteBack();

    static Physics2DModule* current_;
    std::unique_ptr<Impl> impl_;
    std::vector<Ref<Rigidbody2D>> bodies_;
    std::vector<Ref<Collider2D>> statics_;  // colliders with a body of their own
    std::vector<Ref<Rigidbody2D>> pendingBodies_;
    std::vector<Ref<Collider2D>> pendingColliders_;
    std::vector<Ref<SpringJoint2D>> pendingJoints_;
};

} // namespace engine
