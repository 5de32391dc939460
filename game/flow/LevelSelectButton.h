#pragma once
// LevelSelectButton: one button of the level select book, showing its level and whether it was won.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class UILabel;
}

/// On the root of the level button template; the book tells it its level when it clones it.
class LevelSelectButton : public engine::Component {
public:
    /// Shows the level number, the index plus 1 ("1" for the first level); may be unset.
    engine::Ref<engine::UILabel> numberLabel;
    /// Active exactly when the level was won at least once; may be unset.
    engine::Ref<engine::GameObject> wonMark;

    /// Shows level `levelIndex` (from 0) and whether the progress store counts a win of it.
    /// Needs the engine's preferences module.
    void SetLevel(int levelIndex);
    /// The level shown, −1 before SetLevel.
    int LevelIndex() const { return levelIndex_; }
    /// Whether the level shown was won, as read by SetLevel.
    bool Won() const { return won_; }

private:
    int levelIndex_ = -1;
    bool won_ = false;
};
