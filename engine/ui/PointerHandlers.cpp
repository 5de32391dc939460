/*
 * Delivers one pointer phase to an object: the phase picks a handler interface and its method,
 * then Each gathers the components that implement it and calls them one by one through
 * Lifecycle::SafeCall.
 */
#include "engine/ui/PointerHandlers.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {

template <class H, class F> void Each(GameObject& target, const char* what, F&& call) {
    // A handler may destroy components or the object: walk a snapshot, checking each is alive.
    std::vector<Ref<Component>> list;
    // The handler interfaces do not derive from Component, so making a Ref takes a cross-cast; an
    // implementer that is no Component is left out.
    for (H* h : target.GetComponents<H>())
        if (auto* c = dynamic_cast<Component*>(h)) list.emplace_back(c);
    for (auto& ref : list) {
        Component* c = ref.Get();
        // Tested right before each call, because an earlier handler may have destroyed or disabled
        // this component.
        if (!c || !c->isActiveAndEnabled()) continue;
        Lifecycle::SafeCall(*c, what, [&] { call(*dynamic_cast<H*>(c)); });
    }
}

} // namespace

void DeliverPointer(GameObject& target, PointerPhase phase, const PointerEventData& data) {
    switch (phase) {
    case PointerPhase::PRESS:
        Each<IPointerPressHandler>(target, "OnPointerPress", [&](IPointerPressHandler& h) { h.OnPointerPress(data); });
        break;
    case PointerPhase::DRAG:
        Each<IPointerDragHandler>(target, "OnPointerDrag", [&](IPointerDragHandler& h) { h.OnPointerDrag(data); });
        break;
    case PointerPhase::RELEASE:
        Each<IPointerReleaseHandler>(target, "OnPointerRelease",
                                     [&](IPointerReleaseHandler& h) { h.OnPointerRelease(data); });
        break;
    }
}

} // namespace engine
