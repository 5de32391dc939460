/*
 * Projects a point above the swarm's average position late in each frame and places the pill
 * there, or hides it when there is no count or no point to show. Start records the pill's designed
 * size and font. Every frame scales from those two, not from the last result, so bumps do not add
 * up.
 */
#include "game/feel/SwarmCountLabel.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "framework/states/GameStateManager.h"
#include "game/feel/FeelUI.h"
#include "game/swarm/SwarmController.h"

#include <string>

namespace {

using Orvane::GameStateManagement::GameState;
using Orvane::GameStateManagement::GameStateManager;

bool Playing() {
    GameStateManager* manager = GameStateManager::instance();
    // Without a state manager the game counts as playing, so the label still shows.
    return !manager || manager->currentState()._() == GameState::GAME__PLAYING;
}

} // namespace

void SwarmCountLabel::Start() {
    if (auto* pill = FeelUI::ChildComponent<engine::UIRect>(gameObject(), "Pill")) baseSize_ = pill->sizeDelta;
    if (auto* label = FeelUI::ChildComponent<engine::Text>(gameObject(), "Pill/Label")) baseFont_ = label->fontSize;
}

void SwarmCountLabel::LateUpdate() {
    engine::Transform* pillT = transform().Find("Pill");
    if (!pillT) return;
    engine::GameObject& pill = pillT->gameObject();
    auto* swarm = swarm_.Get(engine());
    const int count = swarm ? swarm->BallCount() : 0;
    std::optional<engine::Vector2> at;
    if (swarm && count > 0 && Playing())
        at = FeelUI::WorldToCanvas(pill, swarm->GetAveragePosition() + engine::Vector3(0, height, 0));
    if (!at) {
        pill.SetActive(false);
        return;
    }
    pill.SetActive(true);
    // count_ stands still while the pill is hidden, so a change made meanwhile bumps when it
    // reappears.
    if (count != count_) {
        // The first count shows without a bump: nothing changed yet.
        if (count_ >= 0) bumpT_ = 0;
        count_ = count;
        shown_ = std::to_string(count);
    }
    scale_ = 1;
    if (bumpT_ >= 0) {
        bumpT_ += engine().time().deltaTime();
        // With the defaults the peak comes at 0.11 s, where the factor is 1 + 0.35 * 1 = 1.35.
        scale_ = 1 + (bumpScale - 1) * FeelUI::Bump(bumpT_, bumpTime);
        // A negative time means no bump is running; the factor is already back at 1 on this frame.
        if (bumpT_ >= bumpTime) bumpT_ = -1;
    }
    auto* rect = pill.GetComponent<engine::UIRect>();
    rect->anchorMin = rect->anchorMax = engine::Vector2(0, 0);
    // The pivot is the middle of the bottom edge, so a bump grows the pill upwards, away from the
    // swarm.
    rect->pivot = engine::Vector2(0.5f, 1);
    rect->anchoredPosition = *at;
    rect->sizeDelta = baseSize_ * scale_;
    if (auto* label = FeelUI::ChildComponent<engine::Text>(pill, "Label")) {
        label->text = shown_;
        label->fontSize = baseFont_ * scale_;
    }
}
