#include "framework/helpers/SceneTools.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <deque>
#include <vector>

engine::Transform* SceneTools::FindRecursive(engine::Transform& root,
                                             const std::function<bool(engine::Transform&)>& comparator) {
    std::deque<engine::Transform*> queue{&root};
    while (!queue.empty()) {
        engine::Transform* t = queue.front();
        queue.pop_front();
        if (comparator(*t)) return t;
        for (engine::Transform* child : t->children()) queue.push_back(child);
    }
    return nullptr;
}

engine::Transform* SceneTools::FindRecursive(engine::Transform& root, std::string_view name) {
    return FindRecursive(root, [name](engine::Transform& t) { return t.gameObject().name() == name; });
}

engine::Transform* SceneTools::FindRecursive(engine::Transform& root, const std::regex& rx) {
    return FindRecursive(root, [&rx](engine::Transform& t) { return std::regex_search(t.gameObject().name(), rx); });
}

std::string SceneTools::GetPathInScene(const engine::Transform* t) {
    std::vector<const std::string*> names;
    for (; t; t = t->parent()) names.push_back(&t->gameObject().name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin()) path += "->";
        path += **it;
    }
    return path;
}

void SceneTools::SetLayerRecursively(engine::GameObject& obj, int newLayer) {
    obj.SetLayer(newLayer);
    for (engine::Transform* child : obj.transform().children()) SetLayerRecursively(child->gameObject(), newLayer);
}

engine::GameObject* SceneTools::FindActiveObject(std::string_view nameOrPath) {
    engine::SceneManager& scenes = engine::Engine::Current().sceneManager();
    if (nameOrPath.find('/') == std::string_view::npos) return scenes.FindObjectByName(nameOrPath);
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        engine::GameObject* found = scenes.GetSceneAt(i).FindByPath(nameOrPath);
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}
