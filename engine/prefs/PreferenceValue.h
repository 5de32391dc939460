#pragma once
// The three kinds of value a preference can hold, and one stored entry.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// The type of a stored value; the order matches the alternatives of PreferenceValue.
enum class PreferenceType { Int, Float, String };

/// A stored value: a 32-bit signed integer, a 32-bit float or text (any bytes).
using PreferenceValue = std::variant<std::int32_t, float, std::string>;

/// Name of a type as it appears in the file and in dumps: "int", "float" or "string".
std::string_view PreferenceTypeName(PreferenceType type);

/// The type held by a value.
inline PreferenceType TypeOf(const PreferenceValue& value) {
    return static_cast<PreferenceType>(value.index());
}

/// True when both hold the same type and the same value; floats compare bit for bit, so a NaN
/// equals itself and 0 differs from -0.
bool SamePreferenceValue(const PreferenceValue& a, const PreferenceValue& b);

/// One key of a store with its value, as enumerated by Preferences::Entries.
struct PreferenceEntry {
    std::string key;       // any bytes, compared bytewise
    PreferenceValue value; // its type is the entry's type

    /// The type of the value.
    PreferenceType Type() const { return TypeOf(value); }
};

} // namespace engine
