#pragma once
// LevelProgressBar: how far the swarm is from the start to the finish line.
#include "engine/core/Component.h"
#include "game/feel/SceneFind.h"

class SwarmController;


/// Fills its child "Bar/Fill" (a canvas element whose right anchor it moves) with the swarm's
/// progress from `startZ` to the finish line, never going back; shows the level number in
/// "Current/Label" and the next one in "Next/Label".
class LevelProgressBar : public engine::Component {
public:
    /// The level being played (data: "levelNumber"; the gameplay controller sets it, the demo
    /// track is level 1).
    int levelNumber = 1;
    /// Track z where the bar is empty (data: "startZ").
    float startZ = 0;
    /// Track z where it is full; at or before startZ (the default 0) the FinishTrigger's z is taken
    /// (looked for twice a second until a level with one is there).
    float finishZ = 0;

    /// Sets the level number shown (and the next one).
    void SetLevelNumber(int level) { levelNumber = level; }
    /// 0 at the start .. 1 at the finish line.
    float Progress() const { return progress_; }

    void LateUpdate() override;

private:
    void FindFinishLine();

    float searchIn_ = 0;
    FeelUI::SceneFind<SwarmController> swarm_;
    float progress_ = 0;
};
