/*
 * Turns changes of active, enabled and destroyed state into Awake, OnEnable, OnDisable and
 * OnDestroy calls. CollectActivation first updates the flags of a whole tree and gathers the
 * affected components; RunCreationSteps and ApplyEnabled then call the hooks. Because a hook can
 * destroy objects, the gathered lists are turned into Ref handles that are resolved again at each
 * turn. Exceptions from hooks stop in SafeCall, so the remaining components still get theirs.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

void Lifecycle::LogFailure(const Component& c, const char* hook, const char* what) {
    Log::Error("{} on '{}' failed in {}: {}", c.TypeName(), c.gameObject().name(), hook, what);
}

bool Lifecycle::IsLive(const GameObject& o) { return o.scene_->running_ && !o.scene_->isTemplate_; }

// Each component gets Awake and then OnEnable before the next one starts. Execution orders 10, -5,
// 10 run as -5, 10, 10, with the two 10s in their given order.
void Lifecycle::RunCreationSteps(std::vector<Component*> components) {
    auto byOrder = [](Component* a, Component* b) { return a->Type().executionOrder < b->Type().executionOrder; };
    // Usually in order already; the stable sort would still take a buffer for every new object.
    if (!std::is_sorted(components.begin(), components.end(), byOrder))
        std::stable_sort(components.begin(), components.end(), byOrder);
    // Handles, because an Awake may destroy a component further down the list.
    std::vector<Ref<Component>> refs(components.begin(), components.end());
    for (auto& ref : refs) {
        Component* c = ref.Get();
        if (!c || !c->owner_->activeInHierarchy_) continue;
        if (!c->awoken_) {
            // Set before the call, so an Awake that throws or triggers a nested activation is not
            // run a second time.
            c->awoken_ = true;
            SafeCall(*c, "Awake", [c] { c->Awake(); });
        }
        if ((c = ref.Get())) ApplyEnabled(*c);
    }
}

// onEnableCalled_ records which of the two hooks came last, so a call with unchanged state runs
// neither. It flips before the hook runs, which keeps a re-entrant call from repeating it.
void Lifecycle::ApplyEnabled(Component& c) {
    bool shouldRun = c.enabled_ && c.awoken_ && c.owner_->activeInHierarchy_ && !c.destroyRequested_;
    if (shouldRun && !c.onEnableCalled_) {
        c.onEnableCalled_ = true;
        SafeCall(c, "OnEnable", [&c] { c.OnEnable(); });
    } else if (!shouldRun && c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        SafeCall(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    c.engine().MarkHooksDirty();
}

void Lifecycle::CollectActivation(GameObject& o, bool parentActive, std::vector<Component*>& activated,
                                  std::vector<Component*>& deactivated) {
    bool now = parentActive && o.activeSelf_ && IsLive(o);
    // Only objects whose state flips are collected. A child with its own flag off stays inactive
    // under a newly active parent and adds nothing.
    if (now != o.activeInHierarchy_) {
        o.activeInHierarchy_ = now;
        if (!now) ++o.deactivations_;
        for (auto& c : o.components_) (now ? activated : deactivated).push_back(c.get());
    }
    for (Transform* child : o.transform_->children_) CollectActivation(child->gameObject(), now, activated, deactivated);
}

void Lifecycle::RefreshActive(GameObject& root) {
    Transform* parent = root.transform_->parent_;
    bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
    std::vector<Component*> activated, deactivated;
    CollectActivation(root, parentActive, activated, deactivated);
    std::vector<Ref<Component>> off(deactivated.begin(), deactivated.end());
    for (auto& ref : off)
        if (Component* c = ref.Get()) ApplyEnabled(*c);
    if (!activated.empty()) RunCreationSteps(std::move(activated));
    root.engine().MarkHooksDirty();
}

void Lifecycle::Attach(GameObject& o, std::unique_ptr<Component> c, const TypeInfo& type, bool enabled) {
    c->owner_ = &o;
    c->type_ = &type;
    c->enabled_ = enabled;
    o.components_.push_back(std::move(c));
}

// The scene must already be marked running, or IsLive fails and nothing is collected. One list for
// all roots lets execution order apply across the whole scene.
void Lifecycle::ActivateScene(Scene& scene) {
    std::vector<Component*> activated, deactivated;
    for (Transform* root : scene.roots_) CollectActivation(root->gameObject(), true, activated, deactivated);
    RunCreationSteps(std::move(activated));
    scene.engine().MarkHooksDirty();
}

void Lifecycle::MarkDestroyRequested(GameObject& root) {
    root.destroyRequested_ = true;
    for (auto& c : root.components_) c->destroyRequested_ = true;
    for (Transform* child : root.transform_->children_) MarkDestroyRequested(child->gameObject());
}

void Lifecycle::Detach(Transform& child) {
    auto& list = child.parent_ ? child.parent_->children_ : child.gameObject().scene_->roots_;
    // From the back: unloading, pools and effects destroy the newest objects first, which makes
    // each of those detaches constant-time (a scene of 320,000 roots unloads in linear time).
    auto it = std::find(list.rbegin(), list.rend(), &child);
    // The base of a reverse iterator lies one past its element: for index 2, it.base() is index 3
    // and std::next(it).base() is index 2.
    if (it != list.rend()) list.erase(std::next(it).base());
    child.parent_ = nullptr;
}

void Lifecycle::DestroyObjectNow(GameObject& root) {
    // With the mark set, ApplyEnabled finds that these components should stop, which is what
    // brings on OnDisable below.
    MarkDestroyRequested(root);
    std::vector<Ref<GameObject>> tree;
    root.VisitTree(true, [&](const GameObject& o) { tree.emplace_back(const_cast<GameObject*>(&o)); return true; });
    // Taken now because root is freed before the last use.
    Engine& engine = root.engine();
    bool live = IsLive(root);
    if (live) {
        for (auto& ref : tree)
            if (GameObject* o = ref.Get())
                for (auto& c : o->components_) ApplyEnabled(*c);
        // A second pass, so OnDisable has gone through the tree before the first OnDestroy. A
        // component that never had Awake gets no OnDestroy.
        for (auto& ref : tree)
            if (GameObject* o = ref.Get())
                for (auto& c : o->components_)
                    if (c->awoken_) SafeCall(*c, "OnDestroy", [&c] { c->OnDestroy(); });
    }
    GameObject* top = tree.front().Get();
    if (!top) return;  // an OnDestroy destroyed it already
    Detach(*top->transform_);
    for (auto& ref : tree) {
        GameObject* o = ref.Get();
        if (!o) continue;
        Scene& scene = *o->scene_;
        std::size_t index = o->sceneIndex_;
        // Swap with the last object so removal stays O(1); hierarchy order lives in the transforms.
        std::swap(scene.objects_[index], scene.objects_.back());
        // With five objects and index 1 removed, the object from index 4 moves to slot 1 and must
        // learn its new index, or its own removal would later hit the wrong slot.
        scene.objects_[index]->sceneIndex_ = index;
        scene.objects_.pop_back();
    }
    engine.MarkHooksDirty();
}

void Lifecycle::DestroyComponentNow(Component& c) {
    Ref<Component> ref(&c);
    c.destroyRequested_ = true;
    if (IsLive(*c.owner_)) {
        ApplyEnabled(c);
        if (c.awoken_ && ref) SafeCall(c, "OnDestroy", [&c] { c.OnDestroy(); });
    }
    if (!ref) return;
    auto& list = c.owner_->components_;
    // Fetched before the erase, which frees c.
    Engine& engine = c.engine();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
    engine.MarkHooksDirty();
}

} // namespace engine
