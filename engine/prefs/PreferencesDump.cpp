#include "engine/prefs/PreferencesDump.h"

#include "engine/prefs/Preferences.h"

#include <fmt/format.h>

#include <ostream>

namespace engine {

std::string EscapePreferenceText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '\t': escaped += "\\t"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        default:
            if (byte < 0x20 || byte == 0x7f) escaped += fmt::format("\\x{:02x}", byte);
            else escaped += c;
        }
    }
    return escaped;
}

void DumpPreferences(const Preferences& preferences, std::ostream& out) {
    PreferenceMap values;
    for (PreferenceEntry& entry : preferences.Entries()) values.emplace(std::move(entry.key), std::move(entry.value));
    DumpPreferences(values, out);
}

void DumpPreferences(const PreferenceMap& values, std::ostream& out) {
    for (const auto& [key, storedValue] : values) {
        const PreferenceEntry entry{key, storedValue};
        std::string value;
        if (const auto* number = std::get_if<std::int32_t>(&entry.value))
            value = fmt::format("{}", *number);
        else if (const auto* real = std::get_if<float>(&entry.value))
            value = fmt::format("{}", *real);
        else value = EscapePreferenceText(std::get<std::string>(entry.value));
        out << EscapePreferenceText(entry.key) << '\t' << PreferenceTypeName(entry.Type()) << '\t'
            << value << '\n';
    }
}

} // namespace engine
