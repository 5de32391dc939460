#pragma once
// Searches and measurements over the scene hierarchy.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

#include <functional>
#include <regex>
#include <string>
#include <string_view>

/// Hierarchy searches. Found transforms and objects are valid for the current call only.
class SceneTools {
public:
    SceneTools() = delete;

    /// The first transform, breadth first under and including `root` (tested first; earlier
    /// sibling branches before later ones at equal depth; inactive objects too), for which
    /// `comparator` is true; nullptr when none.
    static engine::Transform* FindRecursive(engine::Transform& root,
                                            const std::function<bool(engine::Transform&)>& comparator);
    /// As above, for the object named exactly `name`.
    static engine::Transform* FindRecursive(engine::Transform& root, std::string_view name);
    /// As above, for the first object whose name `rx` matches somewhere.
    static engine::Transform* FindRecursive(engine::Transform& root, const std::regex& rx);

    /// The world box of the object's own renderer (its mesh's box carried through the object's
    /// placement); an object without a renderer gives a zero box at the world origin.
    static engine::Bounds GetRenderBounds(const engine::GameObject& objeto);
    /// The renderer's box when it has width along x; otherwise a box from the object's world
    /// position grown around each direct child's renderer box, or, for a child without a renderer,
    /// around GetBounds of that child.
    static engine::Bounds GetBounds(const engine::GameObject& objeto);

    /// The names from the top of the hierarchy down to `t`, joined with "->"; "" for no transform.
    static std::string GetPathInScene(const engine::Transform* t);

    /// The component T of the active object `name` (a name, or a path "Root/Child" from a root)
    /// in the loaded scenes, or nullptr when there is no such object or component.
    template <class T> static T* FindWithComponent(std::string_view name) {
        engine::GameObject* found = FindActiveObject(name);
        return found ? found->GetComponent<T>() : nullptr;
    }

    /// Calls `action(*t)` when `t` is not empty (a destroyed target counts as empty); returns `t`.
    template <class T, class F> static engine::Ref<T> ApplyToMaybeComponent(const engine::Ref<T>& t, F&& action) {
        if (T* target = t.Get()) action(*target);
        return t;
    }
    /// As above for a pointer valid in this call.
    template <class T, class F> static T* ApplyToMaybeComponent(T* t, F&& action) {
        if (t) action(*t);
        return t;
    }

    /// Sets the layer of `obj`, then of every descendant, depth first in child order. The mask the
    /// game passes is built from a layer number, so its value is the layer number itself.
    static void SetLayerRecursively(engine::GameObject& obj, int newLayer);

private:
    static engine::GameObject* FindActiveObject(std::string_view nameOrPath);
};
