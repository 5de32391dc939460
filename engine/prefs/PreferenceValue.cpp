#include "engine/prefs/PreferenceValue.h"

#include <cstdint>
#include <cstring>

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
    if (const float* fa = std::get_if<float>(&a)) {
        // Bit for bit (memcpy rather than std::bit_cast, which the browser build's library lacks).
        std::uint32_t x = 0, y = 0;
        std::memcpy(&x, fa, sizeof x);
        std::memcpy(&y, &std::get<float>(b), sizeof y);
        return x == y;
    }
    return a == b;
}

} // namespace engine
