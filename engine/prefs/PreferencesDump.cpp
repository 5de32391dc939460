/*
 * Turns preference values into tab-separated lines. The store overload gathers its entries into a
 * map and passes it to the map overload, so both share DumpLine for the format. Escaping there
 * leaves raw tabs and newlines to serve only as separators.
 */
#include "engine/prefs/PreferencesDump.h"

#include "engine/prefs/Preferences.h"

#include <fmt/format.h>

#include <ostream>

namespace engine {

std::string EscapePreferenceText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        // Plain char may be signed: a UTF-8 byte such as 0xC3 would then be negative, pass the
        // below-0x20 test and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        // Doubling the backslash keeps a typed backslash followed by t distinct from an escaped
        // tab.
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
    // Entries returns its own vector, so moving out of it leaves the store untouched.
    for (PreferenceEntry& entry : preferences.Entries()) values.emplace(std::move(entry.key), std::move(entry.value));
    DumpPreferences(values, out);
}

std::string DumpLine(std::string_view key, const PreferenceValue& value) {
    std::string text;
    if (const auto* number = std::get_if<std::int32_t>(&value))
        text = fmt::format("{}", *number);
    else if (const auto* real = std::get_if<float>(&value))
        text = fmt::format("{}", *real);
    else text = EscapePreferenceText(std::get<std::string>(value));
    return fmt::format("{}\t{}\t{}", EscapePreferenceText(key), PreferenceTypeName(TypeOf(value)), text);
}

void DumpPreferences(const PreferenceMap& values, std::ostream& out) {
    for (const auto& [key, value] : values) out << DumpLine(key, value) << '\n';
}

} // namespace engine
