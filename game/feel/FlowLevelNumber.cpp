/*
 * Pushes the level number late in each frame, leaving the bar's own value alone while either
 * component is missing.
 */
#include "game/feel/FlowLevelNumber.h"

#include "engine/core/GameObject.h"
#include "game/feel/LevelProgressBar.h"
#include "game/flow/GamePlayController.h"

void FlowLevelNumber::LateUpdate() {
    auto* bar = GetComponent<LevelProgressBar>();
    GamePlayController* gameplay = gameplay_.Get(engine());
    if (bar && gameplay) bar->SetLevelNumber(gameplay->CurrentLevelIndex() + 1);
}
