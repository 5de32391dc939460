#pragma once
// Lets scene data name a curve ("ease": "OutCubic") in any component field of type Ease.
#include "engine/data/FieldTraits.h"
#include "engine/tween/Ease.h"

namespace engine {

template <> struct EnumTraits<Ease> {
    static constexpr const auto& members = EASE_NAMES;
};

} // namespace engine
