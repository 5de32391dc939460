#pragma once
// One named value handed to the progress store when a level ends, with how it combines with what
// is already stored under its name.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace Orvane::Persistence {

/// How a level value combines with the stored one.
enum class LevelValueSetType : std::int32_t {
    OVERWRITE = 0,  // replaced by the new value
    INCREMENT = 1,  // the new value is added
    DECREMENT = 2,  // the new value is subtracted
};

/// A 32-bit integer, a 32-bit float or text, or nothing (an empty value is skipped when stored).
using LevelValueData = std::variant<std::monostate, std::int32_t, float, std::string>;

/// A level value with its set type.
class LevelValue {
public:
    /// An empty value.
    LevelValue() = default;
    /// An integer value combined by `setType`.
    LevelValue(std::int32_t value, LevelValueSetType setType);
    /// A float value combined by `setType`.
    LevelValue(float value, LevelValueSetType setType);
    /// A text value; text only overwrites, so any other `setType` fails with EngineError
    /// "String LeveLValue supports only LevelValueSetType.OVERWRITE".
    LevelValue(std::string value, LevelValueSetType setType);
    /// As the text form (keeps a literal from picking another overload).
    LevelValue(const char* value, LevelValueSetType setType) : LevelValue(std::string(value), setType) {}

    /// How to combine.
    LevelValueSetType setType = LevelValueSetType::OVERWRITE;
    /// The value itself, with its type.
    LevelValueData value;
};

/// Level values by name, visited in name order.
using LevelValues = std::map<std::string, LevelValue>;

} // namespace Orvane::Persistence
