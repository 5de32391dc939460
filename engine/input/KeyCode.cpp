/*
 * Maps keys to their script names and back through one table indexed by the enum's value. The
 * table and KeyCode must therefore change together, in the same order.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// Names in enum order, so a key's name is found by its value.
constexpr std::array<std::string_view, KEY_CODE_COUNT> NAMES = {
    "None",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Escape", "Space", "Return", "Backspace", "Tab", "Left", "Right", "Up", "Down",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for negative values, which a plain char may hold.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

std::string_view KeyCodeName(KeyCode key) {
    auto i = static_cast<std::size_t>(key);
    // A value outside the enum, negative ones included, becomes an index past the table and gives
    // "None".
    return i < NAMES.size() ? NAMES[i] : "None";
}

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    // Starts at 1 to leave out "None". For example, "f3" matches entry 39, which is KeyCode::F3.
    for (std::size_t i = 1; i < NAMES.size(); ++i) {
        if (SameIgnoringCase(NAMES[i], name)) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

} // namespace engine
