#pragma once
// DraggablePhysics2D: the pointer pulls a 2D body about through the SpringJoint2D on its object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/ui/PointerHandlers.h"

namespace Orvane::Helpers {

/// Needs a SpringJoint2D without a connected body and a 2D collider on its object; the joint's
/// frequency and damping (scene data) set how hard it pulls. The spring is on only while the
/// pointer that pressed the object is held.
class DraggablePhysics2D : public engine::Component,
                           public engine::IPointerPressHandler,
                           public engine::IPointerDragHandler,
                           public engine::IPointerReleaseHandler {
public:
    /// The spring, taken from the object when the component is created: its first SpringJoint2D
    /// without a connected body, else its first one.
    engine::Ref<engine::SpringJoint2D> spring;

    /// Takes the spring, ties its world end to where the object is now and switches it off.
    void Awake() override;
    /// Switches the spring on.
    void OnPointerPress(const engine::PointerEventData& data) override;
    /// While the spring is on, moves its world end to the point under the pointer.
    void OnPointerDrag(const engine::PointerEventData& data) override;
    /// Switches the spring off.
    void OnPointerRelease(const engine::PointerEventData& data) override;
};

} // namespace Orvane::Helpers
