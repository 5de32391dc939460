#pragma once
// PointerDragTransform: the pointer that pressed this object's 2D collider carries the object along
// the 2D world plane (demo control points that the player moves by hand).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"

/// Needs a 2D collider on its object to be pressed. Keeps the object's z and the offset between
/// the pointer and the object at the press.
class PointerDragTransform : public engine::Component, public engine::IPointerPressHandler, public engine::IPointerDragHandler {
public:
    void OnPointerPress(const engine::PointerEventData& data) override;
    void OnPointerDrag(const engine::PointerEventData& data) override;

private:
    engine::Vector2 grab_{0, 0};  // object minus pointer at the press, world units
};
