#pragma once
// Scene: a set of object trees that load and unload together.
#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

/// Owns its objects. A running scene calls its objects' hooks; a template scene (the trees of
/// prefabs) only holds objects to be cloned and never runs them.
class Scene {
public:
    Scene(Engine& engine, std::string name, bool isTemplate = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }
    /// True for the holder of templates, whose objects never run.
    bool isTemplate() const { return isTemplate_; }
    /// True once the scene's creation steps may run (set when the load completes).
    bool isRunning() const { return running_; }

    /// Creates an empty active object under `parent` (nullptr: a root of this scene).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Root objects in hierarchy order. Valid for this call only.
    std::vector<GameObject*> rootObjects() const;
    /// Root transforms in order.
    const std::vector<Transform*>& roots() const { return roots_; }
    /// Number of objects, all levels.
    std::size_t objectCount() const { return objects_.size(); }

    /// The object at a path of names from a root ("Root/Child"), active or not; nullptr if absent.
    GameObject* FindByPath(std::string_view path) const;
    /// Visits every object depth first in hierarchy order; `f` returns false to stop.
    template <class F> void Visit(bool includeInactive, F&& f) const {
        for (Transform* root : roots_)
            if (!root->gameObject().VisitTree(includeInactive, f)) return;
    }

private:
    friend class GameObject;
    friend class Transform;
    friend class Lifecycle;
    friend class SceneManager;

    Engine* engine_;            // the engine owns every scene
    std::string name_;
    bool isTemplate_;
    bool running_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;  // unordered; hierarchy order is roots_ and children
    std::vector<Transform*> roots_;
};

} // namespace engine
