#pragma once
// The invisible fullscreen tap target of the widget UI, the one the game's code queries for the
// taps that start a level, shoot the giant ball and leave a screen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

namespace Orvane::Helpers {

/// A fullscreen widget recording the presses and releases that reach it. Needs a UIEventTrigger
/// and a UIPanel on its object. One live instance at a time.
class NGUIFullscreenInputTarget : public engine::Component {
public:
    /// The single live instance; InvalidOperation when there is none (scenes that query it carry one).
    static NGUIFullscreenInputTarget& instance();

    /// The pointer is held on the target; `index` is not used.
    bool GetMouseButton(int index = 0) const;
    /// A press reached the target in this frame and the pointer is still held; `index` is not used.
    bool GetMouseButtonDown(int index = 0) const;
    /// A release reached the target in this frame and nothing holds it since; `index` is not used.
    bool GetMouseButtonUp(int index = 0) const;

    /// Pointer handlers, set as the trigger's press and release lists at creation.
    void OnPointerDown();
    void OnPointerUp();

    /// Creation step: claims the instance (a later one destroys its own object) and replaces the
    /// trigger's press and release lists with its two handlers.
    void Awake() override;
    /// The per-frame flags last until every frame update has read them.
    void LateUpdate() override;

private:
    static engine::Ref<NGUIFullscreenInputTarget> _instance;

    [[maybe_unused]] engine::Ref<engine::UIButton> button;  // kept for the object's composition; never read
    bool isDown = false;
    bool isJustDown = false;
    bool isJustUp = false;
};

} // namespace Orvane::Helpers
