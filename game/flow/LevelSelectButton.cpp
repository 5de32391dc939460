/*
 * Fills a level button from its index: index 4 shows "5", and a single stored finish is enough for
 * the won mark.
 */
#include "game/flow/LevelSelectButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "framework/persistence/Persist.h"

#include <string>

void LevelSelectButton::SetLevel(int levelIndex) {
    levelIndex_ = levelIndex;
    won_ = Orvane::Persistence::Persist::GetNumFinishesOfLevel(levelIndex) > 0;
    if (numberLabel) numberLabel->text = std::to_string(levelIndex + 1);
    if (wonMark) wonMark->SetActive(won_);
}
