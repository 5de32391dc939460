/*
 * Creates objects in a scene's trees and finds them by path. The objects_ vector owns every object
 * in no set order, while roots_ and each transform's children hold plain pointers that give the
 * hierarchy its order; CreateObject has to fill both.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, bool isTemplate)
    : engine_(&engine), name_(std::move(name)), isTemplate_(isTemplate) {}

// Children die with the vector; nothing else may run hooks now.
Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject& o = *object;
    o.sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    // A parent from another scene is not used: the object becomes a root here instead.
    if (parent && &parent->gameObject().scene() == this) {
        o.transform_->parent_ = parent;
        parent->children_.push_back(o.transform_);
    } else {
        roots_.push_back(o.transform_);
    }
    if (Lifecycle::IsLive(o)) Lifecycle::RefreshActive(o);
    return o;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (Transform* t : roots_) out.push_back(&t->gameObject());
    return out;
}

GameObject* Scene::FindByPath(std::string_view path) const {
    const std::vector<Transform*>* level = &roots_;
    GameObject* found = nullptr;
    // For "A/B" the first pass matches A among the roots, the second B among its children. The
    // first sibling with a name wins, with no return to a later namesake, and an empty path gives
    // nullptr.
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        found = nullptr;
        for (Transform* t : *level)
            if (t->gameObject().name() == part) { found = &t->gameObject(); break; }
        if (!found) return nullptr;
        level = &found->transform().children();
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return found;
}

} // namespace engine
