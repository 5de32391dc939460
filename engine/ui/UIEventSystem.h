#pragma once
// The one event system of both interface toolkits.
#include "engine/core/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

/// In the frame's input step (after the input module), gives each pointer press to the top-most
/// element under the pointer that takes pointer events, and only to it; the release goes to the
/// element that got the press, and is a click when the pointer is still over it. A press that no
/// element takes goes to the 2D collider under the pointer (WorldPointer.h). The pointer handlers
/// of the pressed object (PointerHandlers.h) hear the press, a drag every frame while held, and
/// the release. So pointer events arrive before any Update of the frame.
class UIEventSystem : public EngineModule {
public:
    void Input(Engine& engine) override;

    /// The element holding the current press, or nullptr.
    GameObject* pressed() const { return pressed_.Get(); }
    /// The element that would take a press at the pointer's position now, or nullptr.
    GameObject* underPointer() const { return under_.Get(); }
    /// True once the pointer has moved with nothing held: a mouse, whose elements show hover.
    bool pointerHovers() const { return hovers_; }

private:
    void Press(Engine& engine, const Vector2& at);
    void Release(Engine& engine, const Vector2& at);

    Ref<GameObject> pressed_;
    Ref<GameObject> under_;
    bool hovers_ = false;
    bool held_ = false;  // the pointer was held at the end of the last frame
};

} // namespace engine
