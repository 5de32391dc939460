#pragma once
// FlowLevelNumber: the progress bar's level number, taken from the gameplay controller.
#include "engine/core/Component.h"
#include "game/feel/SceneFind.h"

class GamePlayController;

/// Sets the LevelProgressBar on its object to the level the scene's GamePlayController plays
/// (its index plus 1, as the level label counts), every frame, so the bar follows the flow's
/// choice of level without the flow knowing about the bar.
class FlowLevelNumber : public engine::Component {
public:
    void LateUpdate() override;

private:
    FeelUI::SceneFind<GamePlayController> gameplay_;
};
