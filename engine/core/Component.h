#pragma once
// Component: a piece of behaviour on a game object, called by the frame loop at fixed points.
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

/// Base of every component. Owned by its GameObject; reach other objects through Ref<T>.
/// The hooks are public virtuals with empty bodies; the registry notices which ones a type
/// overrides, so the frame loop only calls what exists.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    /// Creation step: once, when the object is first active in the hierarchy (or on AddComponent).
    virtual void Awake() {}
    /// Each time the component becomes enabled and its object active in the hierarchy.
    virtual void OnEnable() {}
    /// Once, before the component's first FixedUpdate or Update.
    virtual void Start() {}
    /// Every frame while enabled and active.
    virtual void Update() {}
    /// Every fixed step (usually 0.02 s of game time) while enabled and active.
    virtual void FixedUpdate() {}
    /// Every frame after all Updates, routines and tweens.
    virtual void LateUpdate() {}
    /// Each time the component stops being enabled and active (also before OnDestroy).
    virtual void OnDisable() {}
    /// When the component or its object is removed; only for components that had Awake.
    virtual void OnDestroy() {}
    /// A trigger volume began overlapping `other` (delivered after the physics step).
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    /// A trigger overlap with `other` ended.
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    /// A collision began; `collision` is valid for this call only.
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    /// A collision ended.
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }

    /// The object this component is on; valid as long as the component is.
    GameObject& gameObject() const { return *owner_; }
    /// False only between construction and being put on an object (no gameObject() yet).
    bool attached() const { return owner_ != nullptr; }
    /// The object's transform.
    Transform& transform() const;
    /// The engine that runs this component's scene.
    Engine& engine() const;

    /// The enabled flag of this component (not of its object).
    bool enabled() const { return enabled_; }
    /// Sets the enabled flag; runs OnEnable/OnDisable when the effective state changes.
    void SetEnabled(bool value);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// The registry entry of this component's type.
    const TypeInfo& Type() const { return *type_; }
    /// The registered type name ("Mediator"), used in logs and data files.
    const std::string& TypeName() const;

    /// The first component of type T on the same object, or nullptr.
    template <class T> T* GetComponent() const;

    /// True once Awake has run.
    bool awoken() const { return awoken_; }
    /// True once Start has run.
    bool started() const { return started_; }
    /// True once Destroy was called on it or its object.
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class Lifecycle;

    GameObject* owner_ = nullptr;  // the owner owns this component, so it always outlives it
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyRequested_ = false;
};

} // namespace engine
