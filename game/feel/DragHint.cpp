/*
 * Runs the hint from its first frame to its dismissal. Start either hides it at once or notes the
 * finger's resting place, then Update watches the pointer and swings the finger around that place.
 * Each way out goes through Hide, whose flag decides whether the preference is written.
 */
#include "game/feel/DragHint.h"

#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/ui/UIRect.h"
#include "game/feel/FeelSettings.h"
#include "game/feel/FeelUI.h"

#include <cmath>

bool DragHint::Showing() const { return gameObject().activeInHierarchy(); }

void DragHint::Awake() {
    MediatorMonoBehaviour::Awake();
    Subscribe(MediatorCallback<GameMessages::GameOverWin>(*this, &DragHint::OnWin));
    Subscribe(MediatorCallback<GameMessages::GameOverFail>(*this, &DragHint::OnFail));
}

void DragHint::Start() {
    if (FeelSettings::HintShown(engine())) {
        Hide(false);
        return;
    }
    if (auto* finger = FeelUI::ChildComponent<engine::UIRect>(gameObject(), "Finger")) fingerBase_ = finger->anchoredPosition;
}

void DragHint::Hide(bool remember) {
    // An object already inactive is left alone, so a repeated call neither writes the preference
    // nor switches it off again.
    if (!gameObject().activeSelf()) return;
    if (remember) FeelSettings::SetHintShown(engine());
    gameObject().SetActive(false);
}

void DragHint::Update() {
    const engine::Input& input = engine::InputModule::CurrentInput(engine());
    if (input.GetMouseButtonDown(0)) {
        pressedAt_ = input.MousePosition();
        tracking_ = true;
    }
    if (tracking_ && input.GetMouseButton(0)) {
        engine::Vector2 d = input.MousePosition() - pressedAt_;
        // The distance is taken from where the press began, not from the last frame: with
        // dragPixels at 12, a move of (9, 8) is about 12.04 long and counts.
        if (std::sqrt(d.x * d.x + d.y * d.y) >= dragPixels) {
            Hide(true);
            return;
        }
    }
    if (!input.GetMouseButton(0)) tracking_ = false;

    // Real time: the hint moves on while the game waits for the first touch.
    t_ += engine().time().unscaledDeltaTime();
    if (auto* finger = FeelUI::ChildComponent<engine::UIRect>(gameObject(), "Finger")) {
        // A period of zero or less falls back to one second, which avoids dividing by zero. With
        // 1.6, t_ = 0.4 is a quarter turn: the finger stands at +sweep with no lift.
        const float phase = 6.2831853f * t_ / (period > 0 ? period : 1);
        finger->anchoredPosition = fingerBase_ + engine::Vector2(sweep * std::sin(phase), 6 * std::abs(std::cos(phase)));
    }
}
