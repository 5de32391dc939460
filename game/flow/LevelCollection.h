#pragma once
// LevelCollection: the game's levels in playing order, a data asset.
#include "engine/core/Component.h"
#include "game/flow/LevelBuilder.h"
#include "game/flow/TemplateOf.h"

#include <vector>

/// A data asset: the root component of a template (for example "Levels") that scenes name
/// wherever they want the levels. Data: `"levels": ["Level01", "Level02", ...]`, each a
/// template whose root carries a LevelBuilder.
class LevelCollection : public engine::Component {
public:
    /// The level templates in playing order; element 0 is the first level.
    std::vector<TemplateOf<LevelBuilder>> levels;

    /// The number of templates in `levels`.
    int Length() const { return static_cast<int>(levels.size()); }
    /// The template at `index`, not wrapped; ArgumentOutOfRange outside 0..Length()-1.
    const engine::TemplateRef& operator[](int index) const;
};
