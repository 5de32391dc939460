#pragma once
// The invisible fullscreen tap target of the canvas UI: it sees a tap only when no element drawn
// above it takes the tap, and answers like the raw pointer queries.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace Orvane::Helpers {

/// A fullscreen canvas element recording the presses and releases that reach it. Needs a Button,
/// a CanvasGroup and an EventTrigger on its object. One live instance at a time.
class FullscreenInputTarget : public engine::Component {
public:
    /// The single live instance; InvalidOperation when there is none (scenes that query it carry one).
    static FullscreenInputTarget& instance();

    /// The pointer is held on the target; `index` is not used.
    bool GetMouseButton(int index = 0) const;
    /// A press reached the target in this frame and the pointer is still held; `index` is not used.
    bool GetMouseButtonDown(int index = 0) const;
    /// A release reached the target in this frame and nothing holds it since; `index` is not used.
    bool GetMouseButtonUp(int index = 0) const;

    /// Pointer handlers, connected to the event trigger at creation; the event data is ignored.
    void OnPointerDown(const engine::PointerEventData& data);
    void OnPointerUp(const engine::PointerEventData& data);

    /// Creation step: claims the instance (a later one destroys its own object), hides the element
    /// (alpha 0, still catching taps) and appends its two handlers to the trigger.
    void Awake() override;
    /// The per-frame flags last until every frame update has read them.
    void LateUpdate() override;

private:
    static engine::Ref<FullscreenInputTarget> _instance;

    [[maybe_unused]] engine::Ref<engine::Button> button;  // the object must carry one; never read
    engine::Ref<engine::EventTrigger> trigger;
    bool isDown = false;
    bool isJustDown = false;
    bool isJustUp = false;
};

} // namespace Orvane::Helpers
