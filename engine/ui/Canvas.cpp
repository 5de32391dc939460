#include "engine/ui/Canvas.h"

#include "engine/ui/InterfaceParts.h"

namespace engine {

Canvas::Canvas() { AddInterfacePart(*this); }

Canvas::~Canvas() { RemoveInterfacePart(*this); }

void EventTrigger::Raise(EventTriggerType type, const PointerEventData& data) {
    // A callback may add entries: walk a copy.
    auto entries = triggers;
    for (auto& e : entries)
        if (e.eventID == type)
            for (auto& cb : e.callback)
                if (cb) cb(data);
}

} // namespace engine
