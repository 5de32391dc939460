/*
 * Measures world-space boxes around objects and walks transform hierarchies to find objects, build
 * their paths or set their layers. GetBounds tries GetRenderBounds first and falls back to merging
 * the boxes of the children. The name and pattern searches wrap their test in a callback and pass
 * it to the general FindRecursive. FindActiveObject instead goes through the running engine's
 * scene manager.
 */
#include "framework/helpers/SceneTools.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <deque>
#include <limits>
#include <vector>

namespace {

// Bounds hold a centre and half sizes: limits 2 and 6 on an axis give centre 4 and extent 2.
engine::Bounds FromMinMax(const engine::Vector3& lo, const engine::Vector3& hi) {
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

engine::Bounds Encapsulate(const engine::Bounds& a, const engine::Bounds& b) {
    return FromMinMax(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

bool HasRenderer(const engine::GameObject& o) { return o.GetComponent<engine::MeshRenderer>() != nullptr; }

} // namespace

engine::Bounds SceneTools::GetRenderBounds(const engine::GameObject& objeto) {
    if (!HasRenderer(objeto)) return {};
    const auto* filter = objeto.GetComponent<engine::MeshFilter>();
    const engine::Transform& t = objeto.transform();
    // A renderer with nothing to draw covers just the object's own place.
    if (!filter || !filter->sharedMesh || filter->sharedMesh->Vertices().empty()) return {t.position(), engine::Vector3(0)};
    const engine::Bounds local = filter->sharedMesh->GetBounds();
    const engine::Matrix4 toWorld = t.localToWorldMatrix();
    // Starting from inverted infinities lets the first corner set both limits.
    engine::Vector3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    for (int corner = 0; corner < 8; ++corner) {
        // Rotation can make any corner the outermost, so all eight are transformed. The low three
        // bits choose the x, y and z signs: corner 5 gives (1, -1, 1).
        const engine::Vector3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        const engine::Vector3 p(toWorld * engine::Vector4(local.center + local.extents * sign, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return FromMinMax(lo, hi);
}

engine::Bounds SceneTools::GetBounds(const engine::GameObject& objeto) {
    engine::Bounds box = GetRenderBounds(objeto);
    if (box.Size().x != 0) return box;
    // Seeding with the object's own position keeps that point inside the merged box, and leaves a
    // zero-size box there when no children exist.
    box = {objeto.transform().position(), engine::Vector3(0)};
    for (const engine::Transform* child : objeto.transform().children()) {
        const engine::GameObject& c = child->gameObject();
        box = Encapsulate(box, HasRenderer(c) ? GetRenderBounds(c) : GetBounds(c));
    }
    return box;
}

engine::Transform* SceneTools::FindRecursive(engine::Transform& root,
                                             const std::function<bool(engine::Transform&)>& comparator) {
    // First in, first out makes the search go level by level from the root itself, so a shallower
    // match wins over a deeper one.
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
    // Names are gathered from the object up to its root, then joined backwards, giving
    // "Root->Arm->Hand". A null transform yields an empty string.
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
        // An inactive match does not end the search; the next scene is still tried.
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}
