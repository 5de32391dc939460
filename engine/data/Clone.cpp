#include "engine/data/Clone.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/FieldTraits.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

using Pairs = std::vector<std::pair<const Component*, Component*>>;

GameObject& CopyObjects(const GameObject& from, Scene& scene, Transform* parent, CloneMap& map, Pairs& pairs,
                        bool isRoot) {
    GameObject& to = scene.CreateObject(from.name(), parent);
    to.SetLayer(from.layer());
    to.SetActive(isRoot ? false : from.activeSelf());
    Transform& t = to.transform();
    t.SetLocalPosition(from.transform().localPosition());
    t.SetLocalRotation(from.transform().localRotation());
    t.SetLocalScale(from.transform().localScale());
    map.Add(from.Id(), &to);
    map.Add(from.transform().Id(), &t);
    for (std::size_t i = 1; i < from.components().size(); ++i) {
        const Component& c = *from.components()[i];
        if (!c.Type().create) {
            Log::Warning("Instantiate: {} on '{}' cannot be copied", c.TypeName(), from.name());
            continue;
        }
        auto created = c.Type().create();
        Component* copy = created.get();
        Lifecycle::Attach(to, std::move(created), c.Type(), c.enabled());
        map.Add(c.Id(), copy);
        pairs.emplace_back(&c, copy);
    }
    for (Transform* child : from.transform().children()) CopyObjects(child->gameObject(), scene, &t, map, pairs, false);
    return to;
}

} // namespace

GameObject& CloneTree(const GameObject& original, Scene& scene, Transform* parent, const Vector3* position,
                      const Quaternion* rotation) {
    // Every object, its transform and each component go into the map: sized once, not grown
    // through a rehash per doubling (a level is about a thousand entries).
    std::size_t objects = 0, components = 0;
    original.VisitTree(true, [&](const GameObject& o) {
        ++objects;
        components += o.components().size();
        return true;
    });
    CloneMap map;
    map.Reserve(objects + components);
    Pairs pairs;
    pairs.reserve(components);
    GameObject& root = CopyObjects(original, scene, parent, map, pairs, true);
    for (auto& [from, to] : pairs)
        for (const auto& f : from->Type().fields) f.copy(*from, *to, map);
    if (position) root.transform().SetPosition(*position);
    if (rotation) root.transform().SetRotation(*rotation);
    // The copy was held inactive so that no hook ran before every field was in place.
    root.SetActive(original.activeSelf());
    // Objects and components were added, whether or not the copy became active.
    scene.engine().MarkHooksDirty();
    return root;
}

} // namespace engine
