/*
 * Builds a level value from a number or a text; the text form checks the set type before storing
 * anything, because text cannot be added to or subtracted from.
 */
#include "framework/persistence/LevelValue.h"

#include "engine/core/Errors.h"

#include <utility>

namespace Orvane::Persistence {

LevelValue::LevelValue(std::int32_t v, LevelValueSetType type) : setType(type), value(v) {}

LevelValue::LevelValue(float v, LevelValueSetType type) : setType(type), value(v) {}

LevelValue::LevelValue(std::string v, LevelValueSetType type) {
    if (type != LevelValueSetType::OVERWRITE)
        throw engine::EngineError("String LeveLValue supports only LevelValueSetType.OVERWRITE");
    setType = LevelValueSetType::OVERWRITE;
    value = std::move(v);
}

} // namespace Orvane::Persistence
