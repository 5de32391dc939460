#include "engine/prefs/PreferenceValue.h"

#include <bit>

namespace engine {

std::string_view PreferenceTypeName(PreferenceType type) {
    switch (type) {
    case PreferenceType::Int: return "int";
    case PreferenceType::Float: return "float";
    case PreferenceType::String: return "string";
    }
    return "?";
}

bool SamePreferenceValue(const PreferenceValue& a, const PreferenceValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

} // namespace engine
