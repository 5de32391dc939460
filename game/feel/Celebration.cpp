/*
 * Turns the first end-of-game message into a banner entrance. OnWin or OnFail fixes the outcome,
 * Show activates the matching child and sets shownFor_ to 0, and Update then advances that timer
 * each frame until the entrance is complete. A negative shownFor_ means nothing is moving, both
 * before the end and after the entrance.
 */
#include "game/feel/Celebration.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/feel/FeelUI.h"
#include "game/swarm/GiantPin.h"

#include <algorithm>
#include <fmt/format.h>

void Celebration::Awake() {
    MediatorMonoBehaviour::Awake();
    Subscribe(MediatorCallback<GameMessages::GameOverWin>(*this, &Celebration::OnWin));
    Subscribe(MediatorCallback<GameMessages::GameOverFail>(*this, &Celebration::OnFail));
}

void Celebration::Start() {
    for (const char* name : {"Win", "Lose"})
        if (engine::Transform* t = transform().Find(name)) t->gameObject().SetActive(false);
}

void Celebration::Show(const char* child) {
    engine::Transform* t = transform().Find(child);
    if (!t) return;
    t->gameObject().SetActive(true);
    // The resting position is kept as the end point, because Update overwrites anchoredPosition on
    // every frame of the entrance.
    if (auto* rect = t->gameObject().GetComponent<engine::UIRect>()) restPosition_ = rect->anchoredPosition;
    shownFor_ = 0;
}

void Celebration::OnWin(GameMessages::GameOverWin&) {
    // OnFail tests the same field, so whichever message comes first decides the outcome and later
    // ones change nothing.
    if (outcome_ != 0) return;
    outcome_ = 1;
    int knocked = 0, all = 0;
    for (GiantPin* pin : engine().sceneManager().FindObjectsOfType<GiantPin>(true)) {
        ++all;
        if (!pin->IsStanding()) ++knocked;
    }
    if (auto* detail = FeelUI::ChildComponent<engine::Text>(gameObject(), "Win/Detail"))
        detail->text = all > 0 ? fmt::format("Giant pins knocked: {}/{}", knocked, all) : std::string("Well bowled!");
    Show("Win");
    if (engine::ParticleSystem* ps = confetti.Get())
        if (engine::Camera* camera = engine::Camera::Main(engine())) {
            const engine::Transform& c = camera->transform();
            ps->gameObject().SetActive(true);
            // The offset is turned by the camera's rotation, so the burst keeps its place in view
            // whichever way the camera faces.
            ps->transform().SetPosition(c.position() + c.rotation() * confettiOffset);
            ps->Play(true);
        }
}

void Celebration::OnFail(GameMessages::GameOverFail&) {
    if (outcome_ != 0) return;
    outcome_ = -1;
    Show("Lose");
}

void Celebration::Update() {
    if (shownFor_ < 0) return;
    shownFor_ += engine().time().unscaledDeltaTime();
    const float x = std::min(1.0f, shownFor_ / entrance);
    // Cubic ease-out: halfway through, x is 0.5 and ease is 1 - 0.125 = 0.875, so the banner is
    // offset by -10 in y at alpha 0.875.
    const float ease = 1 - (1 - x) * (1 - x) * (1 - x);
    engine::Transform* t = transform().Find(outcome_ > 0 ? "Win" : "Lose");
    if (!t) return;
    if (auto* rect = t->gameObject().GetComponent<engine::UIRect>())
        rect->anchoredPosition = restPosition_ + engine::Vector2(0, -80 * (1 - ease));
    if (auto* group = t->gameObject().GetComponent<engine::CanvasGroup>()) group->alpha = ease;
    // Here x is exactly 1 and so is ease, so the banner was just put at rest, fully opaque, before
    // the timer stops.
    if (x >= 1) shownFor_ = -1;
}
