#pragma once
// A plain-text listing of a preferences store, for `swarmbowl --prefs-dump`.
#include "engine/prefs/PreferencesStorage.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

class Preferences;

/// Writes one line per key, sorted by key: key, TAB, type ("int", "float" or "string"), TAB,
/// value, newline. Integers in decimal; floats in the shortest form that reads back to the same
/// float ("nan", "inf", "-inf" for the special values); keys and text escaped by
/// EscapePreferenceText so that every entry stays on one line.
void DumpPreferences(const Preferences& preferences, std::ostream& out);
/// As above, for values read without a store (PreferencesStorage::ReadOnly).
void DumpPreferences(const PreferenceMap& values, std::ostream& out);
/// One entry as DumpPreferences writes it, without the newline: key TAB type TAB value.
std::string DumpLine(std::string_view key, const PreferenceValue& value);

/// `text` with backslash, tab, newline and carriage return written as \\, \t, \n and \r, and
/// every other control byte (below 0x20, and 0x7f) as \xHH. Other bytes (UTF-8) pass unchanged.
std::string EscapePreferenceText(std::string_view text);

} // namespace engine
