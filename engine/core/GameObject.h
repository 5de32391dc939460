#pragma once
// GameObject: a named thing in a scene with a transform and components.
#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

/// A scene object: name, layer, active flag, a transform and components, owned by its scene.
class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    /// Changes whenever any object is renamed; searches by name remember answers against it.
    static std::uint64_t renameCount();
    /// Physics layer number (0..31); names come from the project settings.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    /// Own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and all its ancestors, in a running scene.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Sets the own flag; runs creation steps, OnEnable or OnDisable below it as the hierarchy changes.
    void SetActive(bool value);
    /// How many times the object has stopped being active in the hierarchy; routines compare it
    /// to notice a deactivation even when the object was switched on again since.
    std::uint32_t deactivationCount() const { return deactivations_; }

    Transform& transform() const { return *transform_; }
    /// The scene that owns this object.
    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    /// Adds a component of type T (and first any it requires that are missing); Awake and OnEnable
    /// run at once when the object is active in a running scene.
    template <class T> T& AddComponent() {
        return static_cast<T&>(AddComponent(TypeRegistry::Instance().Of<T>()));
    }
    /// Adds a component of a registered type.
    Component& AddComponent(const TypeInfo& type);

    /// First component that is a T (or derives from it), or nullptr.
    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    /// Every component that is a T, in order.
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    /// First T on this object or its descendants (depth first, hierarchy order).
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    /// Every T on this object and its descendants, in hierarchy order.
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    /// First T on this object or its ancestors.
    template <class T> T* GetComponentInParent() const;

    /// All components in order; the transform is first.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// True once Destroy was called on it or an ancestor.
    bool destroyRequested() const { return destroyRequested_; }

    /// Visits this object and its descendants depth first; `f` returns false to stop.
    /// Inactive subtrees are skipped unless `includeInactive`.
    template <class F> bool VisitTree(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!f(*this)) return false;
        for (Transform* child : transform_->children())
            if (!child->gameObject().VisitTree(includeInactive, f)) return false;
        return true;
    }

private:
    friend class Scene;
    friend class Transform;
    friend class Lifecycle;
    friend class Engine;
    GameObject(Scene& scene, std::string name);

    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    std::uint32_t deactivations_ = 0;
    Scene* scene_;           // the owning scene, which outlives its objects
    std::size_t sceneIndex_ = 0;  // position in the scene's object list
    Transform* transform_;   // components_[0]
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }

/// Marks an object (with its children) for removal at the end of the frame.
void Destroy(GameObject& object);
/// Marks a component for removal at the end of the frame. The transform cannot be destroyed.
void Destroy(Component& component);
/// Removes an object and its children now. For the few callers that cannot wait.
void DestroyImmediate(GameObject& object);
/// Removes a component now.
void DestroyImmediate(Component& component);

} // namespace engine
