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
    // A finger moves only while down; a pointer moving while up is a mouse.
    bool held = held_;
    for (const InputEvent& e : input->State().FrameEvents()) {
        if (e.type == InputEventType::PRESS) Press(engine, e.position), held = true;
        else if (e.type == InputEventType::RELEASE) Release(engine, e.position), held = false;
        else if (e.type == InputEventType::MOVE && !held) hovers_ = true;
    }
    // The held press drags its target every frame, the press frame included.
    if (GameObject* target = pressed_.Get(); target && input->State().GetMouseButton(0))
        DeliverPointer(*target, PointerPhase::DRAG, PointerEventData{input->State().MousePosition()});
    const auto elements = CollectUIElements(engine);
    const UIElement* under = PointerElementAt(elements, input->State().MousePosition());
    under_ = Ref<GameObject>(under && under->interactable ? under->object : nullptr);
    held_ = input->State().GetMouseButton(0);
}

void UIEventSystem::Press(Engine& engine, const Vector2& at) {
    const auto elements = CollectUIElements(engine);
    const UIElement* hit = PointerElementAt(elements, at);
    // An element of a group that is not interactable blocks the press and takes none.
    GameObject* target = hit && hit->interactable ? hit->object : nullptr;
    // Only a press that no interface element takes (or blocks) reaches the 2D world behind it.
    if (!hit) target = Collider2DTargetAt(engine, at);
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
