/*
 * Hands out clones of an object and reuses the ones that come back. InstantiateObject prefers the
 * pool and otherwise copies the object, giving the copy a link to this Duplicator; ReturnToPool
 * follows that link and AddToPool stores the clone. The link also decides the role: a Duplicator
 * without one hides its object in Start.
 */
#include "framework/effects/Duplicator.h"

#include "engine/core/Log.h"
#include "engine/data/Clone.h"
#include "engine/ui/UIRect.h"

namespace Orvane::Helpers {

void Duplicator::Start() {
    if (isOriginalPrototype()) gameObject().SetActive(false);
}

void Duplicator::OnDestroy() {
    if (!_instancePool) return;
    for (const auto& pooled : *_instancePool)
        if (Duplicator* d = pooled.Get()) engine::Destroy(*d);
}

engine::GameObject& Duplicator::InstantiateObject() {
    // A pooled clone destroyed meanwhile reads empty and is skipped.
    while (_instancePool && !_instancePool->empty()) {
        Duplicator* pooled = _instancePool->back().Get();
        _instancePool->pop_back();
        if (!pooled) continue;
        pooled->gameObject().SetActive(true);
        return pooled->gameObject();
    }

    engine::Transform* parent = transform().parent();
    engine::GameObject& clone = engine::CloneTree(gameObject(), gameObject().scene(), parent);
    clone.transform().SetParent(parent, false);
    auto* rect = GetComponent<engine::UIRect>();
    auto* cloneRect = clone.GetComponent<engine::UIRect>();
    if (rect && cloneRect) {
        cloneRect->anchorMin = rect->anchorMin;
        cloneRect->anchorMax = rect->anchorMax;
        cloneRect->pivot = rect->pivot;
        cloneRect->sizeDelta = rect->sizeDelta;
    }
    clone.transform().SetLocalPosition(transform().localPosition());
    clone.transform().SetLocalRotation(transform().localRotation());
    clone.transform().SetLocalScale(transform().localScale());
    // The link must be set before the clone's own Start runs, because Start deactivates an object
    // without one.
    if (auto* d = clone.GetComponent<Duplicator>()) d->_originalPrototype = engine::Ref<Duplicator>(this);
    clone.SetActive(true);
    return clone;
}

void Duplicator::ReturnToPool() {
    // A clone whose prototype has been destroyed finds nothing here either, so it is logged and
    // destroyed just as a prototype would be.
    if (Duplicator* original = originalPrototype()) {
        original->AddToPool(*this);
        return;
    }
    engine::Log::Error("Can't return to pool because the original prototype doesn't exist. Is this prototype the original?");
    engine::Destroy(gameObject());
}

void Duplicator::AddToPool(Duplicator& instancePrototype) {
    // This only logs: a clone that made clones of its own still pools them.
    if (!isOriginalPrototype())
        engine::Log::Error("Adding {} to prototype pool of {} but this appears to be an instance itself?",
                           instancePrototype.gameObject().name(), gameObject().name());
    instancePrototype.gameObject().SetActive(false);
    if (!_instancePool) _instancePool.emplace();
    _instancePool->emplace_back(&instancePrototype);
    // Raised last, so a listener that instantiates from the prototype at once gets this same clone
    // back, active again.
    instancePrototype.OnReturnToPool.Invoke();
}

} // namespace Orvane::Helpers
