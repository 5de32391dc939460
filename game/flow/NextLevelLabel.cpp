#include "game/flow/NextLevelLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "framework/persistence/Persist.h"

void NextLevelLabel::OnEnable() {
    engine::UILabel* target = label ? label.Get() : GetComponent<engine::UILabel>();
    if (!target) return;
    // The level index after the highest won, shown counted from 1.
    target->text = prefix + std::to_string(Orvane::Persistence::Persist::MaxFinishedLevel() + 2);
}
