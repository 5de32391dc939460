/*
 * Lends out clones of a template and keeps idle ones on a stack. Start fills it with the
 * preallocated clones, Pop takes the top or clones anew, and Push stores and deactivates. Pop does
 * not undo the parenting of idle clones, so a reused one stays under the idle parent until its
 * user moves it.
 */
#include "framework/effects/GameObjectPool.h"

#include "engine/core/Errors.h"
#include "engine/data/Clone.h"

namespace Orvane {

void GameObjectPool::Start() {
    for (int i = 0; i < preallocate; ++i) {
        engine::GameObject& clone = CloneSource();
        clone.SetActive(false);
        ParentIfNeeded(clone);
        instances.emplace_back(&clone);
    }
}

engine::GameObject& GameObjectPool::Pop() {
    // A pooled clone destroyed by someone else reads empty; it is simply gone from the pool.
    while (!instances.empty()) {
        engine::GameObject* top = instances.back().Get();
        instances.pop_back();
        if (top) {
            top->SetActive(true);
            return *top;
        }
    }
    engine::GameObject& clone = CloneSource();
    clone.SetActive(true);
    return clone;
}

void GameObjectPool::Push(engine::GameObject& obj) {
    // Push each popped clone once: an object on the stack twice would be handed out twice.
    instances.emplace_back(&obj);
    obj.SetActive(false);
    ParentIfNeeded(obj);
}

engine::GameObject& GameObjectPool::CloneSource() {
    engine::GameObject* root = source.root.Get();
    if (!root) throw engine::ArgumentNull("source");
    return engine::CloneTree(*root, gameObject().scene(), nullptr);
}

void GameObjectPool::ParentIfNeeded(engine::GameObject& obj) {
    if (!enableParenting) return;
    // A parent that has been destroyed reads empty too and falls back to the pool's own object.
    engine::Transform* to = parent ? parent.Get() : &transform();
    obj.transform().SetParent(to, true);
}

} // namespace Orvane
