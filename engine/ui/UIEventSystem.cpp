#include "engine/ui/UIEventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIElements.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldPointer.h"

namespace engine {
namespace {

// Handlers are game code: each runs under the engine's error rule.
template <class C, class F> void Deliver(GameObject& o, const char* what, F&& f) {
    for (C* c : o.GetComponents<C>())
        if (c->isActiveAndEnabled()) Lifecycle::SafeCall(*c, what, [&] { f(*c); });
}

template <class F> void CallAll(std::vector<F> list) {
    for (auto& f : list)
        if (f) f();
}

} // namespace

void UIEventSystem::Input(Engine& engine) {
    auto* input = engine.FindModule<InputModule>();
    if (!input) return;
    for (const InputEvent& e : input->State().FrameEvents()) {
        if (e.type == InputEventType::PRESS) Press(engine, e.position);
        else if (e.type == InputEventType::RELEASE) Release(engine, e.position);
    }
    // The held press drags its target every frame, the press frame included.
    if (GameObject* held = pressed_.Get(); held && input->State().GetMouseButton(0))
        DeliverPointer(*held, PointerPhase::DRAG, PointerEventData{input->State().MousePosition()});
}

void UIEventSystem::Press(Engine& engine, const Vector2& at) {
    GameObject* target = PointerTargetAt(CollectUIElements(engine), at);
    // Only a press that no interface element takes reaches the 2D world behind it.
    if (!target) target = Collider2DTargetAt(engine, at);
    pressed_ = Ref<GameObject>(target);
    if (!target) return;
    PointerEventData data{at};
    Ref<GameObject> alive(target);
    DeliverPointer(*target, PointerPhase::PRESS, data);
    if (!alive) return;
    Deliver<EventTrigger>(*target, "OnPointerDown", [&](EventTrigger& t) { t.Raise(EventTrigger::EventTriggerType::PointerDown, data); });
    if (alive) Deliver<UIEventTrigger>(*target, "OnPress", [](UIEventTrigger& t) { CallAll(t.onPress); });
}

void UIEventSystem::Release(Engine& engine, const Vector2& at) {
    GameObject* target = pressed_.Get();
    pressed_ = {};
    if (!target) return;
    Ref<GameObject> alive(target);
    PointerEventData data{at};
    bool over = PointerTargetAt(CollectUIElements(engine), at) == target;
    DeliverPointer(*target, PointerPhase::RELEASE, data);
    if (!alive) return;
    Deliver<EventTrigger>(*target, "OnPointerUp", [&](EventTrigger& t) { t.Raise(EventTrigger::EventTriggerType::PointerUp, data); });
    if (alive) Deliver<UIEventTrigger>(*target, "OnRelease", [](UIEventTrigger& t) { CallAll(t.onRelease); });
    if (!over) return;
    if (alive) Deliver<Button>(*target, "onClick", [](Button& b) { if (b.interactable) CallAll(b.onClick); });
    if (alive) Deliver<UIButton>(*target, "onClick", [](UIButton& b) { if (b.isEnabled) CallAll(b.onClick); });
}

} // namespace engine
