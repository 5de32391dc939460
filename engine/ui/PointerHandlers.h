#pragma once
// What a component implements to hear the pointer on its object: pressed on it, dragged while held,
// released. The one event system sends these to the interface element or 2D collider under the
// press (see UIEventSystem), so world objects and widgets take the pointer the same way.
#include "engine/ui/Canvas.h"

namespace engine {

class GameObject;

/// The pointer went down on this object.
class IPointerPressHandler {
public:
    virtual ~IPointerPressHandler() = default;
    virtual void OnPointerPress(const PointerEventData& data) = 0;
};

/// Every frame while the pointer that went down on this object is held, the press frame included.
class IPointerDragHandler {
public:
    virtual ~IPointerDragHandler() = default;
    virtual void OnPointerDrag(const PointerEventData& data) = 0;
};

/// The pointer that went down on this object went up, wherever it is now.
class IPointerReleaseHandler {
public:
    virtual ~IPointerReleaseHandler() = default;
    virtual void OnPointerRelease(const PointerEventData& data) = 0;
};

/// Which of the three notifications to send.
enum class PointerPhase { PRESS, DRAG, RELEASE };

/// Sends `phase` to every active, enabled component of `target` that implements its handler, each
/// under the engine's error rule (a throwing handler is logged and the others still run).
void DeliverPointer(GameObject& target, PointerPhase phase, const PointerEventData& data);

} // namespace engine
