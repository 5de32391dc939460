/*
 * Sets up, renames, switches and destroys scene objects, leaving the hook calls to Lifecycle.
 * AddComponent stores a component before running its creation steps, so its Awake can already find
 * it on the object. Destroy queues the removal with the engine, while DestroyImmediate does it
 * before returning.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// One counter for the whole process; SetName raises it even when the name stays the same, and
// construction does not.
std::uint64_t renames = 0;
}

void GameObject::SetName(std::string name) {
    name_ = std::move(name);
    ++renames;
}

std::uint64_t GameObject::renameCount() { return renames; }

GameObject::GameObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene) {
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    // Looked up once: the registry never moves or frees an entry, and every object asks.
    static const TypeInfo& transformType = TypeRegistry::Instance().Of<Transform>();
    t->type_ = &transformType;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return scene_->engine(); }

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::COUNT) throw ArgumentOutOfRange("layer", "a layer is 0..31");
    layer_ = layer;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    // Outside a running scene just the flag is stored; CollectActivation reads it when the scene
    // is activated.
    if (Lifecycle::IsLive(*this)) Lifecycle::RefreshActive(*this);
}

Component& GameObject::AddComponent(const TypeInfo& type) {
    if (type.type == typeid(Transform)) throw InvalidOperation("'" + name_ + "' already has a Transform");
    if (!type.create) throw InvalidOperation("cannot add " + type.name + ": it is abstract");
    // Requirements go in before the component itself, so on an active object their Awake has
    // already run. The match is on the exact TypeInfo: a derived type does not satisfy it.
    for (const auto& required : type.required) {
        const TypeInfo& r = required();
        bool has = false;
        for (const auto& c : components_) has = has || c->type_ == &r;
        if (!has) AddComponent(r);
    }
    std::unique_ptr<Component> created = type.create();
    Component& c = *created;
    c.owner_ = this;
    c.type_ = &type;
    components_.push_back(std::move(created));
    if (activeInHierarchy_) Lifecycle::RunCreationSteps({&c});
    engine().MarkHooksDirty();
    return c;
}

void Destroy(GameObject& object) {
    if (object.destroyRequested()) return;
    // Marks the whole subtree at once, so a later Destroy on a child returns early instead of
    // queueing it too.
    Lifecycle::MarkDestroyRequested(object);
    object.engine().QueueDestroy(object);
}

void Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component))
        throw InvalidOperation("a Transform cannot be destroyed; destroy its object instead");
    if (component.destroyRequested()) return;
    component.engine().QueueDestroy(component);
}

void DestroyImmediate(GameObject& object) { Lifecycle::DestroyObjectNow(object); }

void DestroyImmediate(Component& component) {
    if (dynamic_cast<Transform*>(&component))
        throw InvalidOperation("a Transform cannot be destroyed; destroy its object instead");
    Lifecycle::DestroyComponentNow(component);
}

} // namespace engine
