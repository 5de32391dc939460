#include "game/feel/LevelProgressBar.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/feel/FeelUI.h"
#include "game/swarm/FinishTrigger.h"
#include "game/swarm/SwarmController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

void LevelProgressBar::FindFinishLine() {
    searchIn_ -= engine().time().unscaledDeltaTime();
    if (searchIn_ > 0) return;
    searchIn_ = 0.5f;
    // A miss leaves finishZ unchanged, so the search repeats after the next wait.
    if (auto* line = engine().sceneManager().FindObjectOfType<FinishTrigger>(true)) finishZ = line->transform().position().z;
}

void LevelProgressBar::LateUpdate() {
    // The gameplay controller builds its level after the scene's own objects.
    if (finishZ <= startZ) FindFinishLine();
    if (auto* swarm = swarm_.Get(engine()); swarm && swarm->BallCount() > 0)
        if (finishZ > startZ)
            progress_ = std::max(progress_, std::clamp((swarm->GetAveragePosition().z - startZ) / (finishZ - startZ), 0.0f, 1.0f));
    if (auto* fill = FeelUI::ChildComponent<engine::UIRect>(gameObject(), "Bar/Fill")) fill->anchorMax.x = progress_;
    if (auto* t = FeelUI::ChildComponent<engine::Text>(gameObject(), "Current/Label")) t->text = std::to_string(levelNumber);
    // Counted in 64 bits: the last level's number is the largest int, and it has a next one too.
    if (auto* t = FeelUI::ChildComponent<engine::Text>(gameObject(), "Next/Label"))
        t->text = std::to_string(static_cast<std::int64_t>(levelNumber) + 1);
}
