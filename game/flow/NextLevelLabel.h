#pragma once
// NextLevelLabel: a menu line naming the level the next game will play.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class UILabel;
}

/// Sets `label` to `prefix` then the number of the level after the highest won (the one the
/// gameplay controller will load), each time its object is enabled.
class NextLevelLabel : public engine::Component {
public:
    /// The label to fill (scene data); on its own object when unset.
    engine::Ref<engine::UILabel> label;
    /// Text before the number.
    std::string prefix = "LEVEL ";

    /// Needs the engine's preferences module.
    void OnEnable() override;
};
