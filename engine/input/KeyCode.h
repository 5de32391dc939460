#pragma once
// The keys the game and its debug controls read, with the names input scripts use for them.
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

/// A keyboard key. The number row is ALPHA0..ALPHA9 (named "0".."9" in scripts).
enum class KeyCode : int {
    NONE,
    ALPHA0, ALPHA1, ALPHA2, ALPHA3, ALPHA4, ALPHA5, ALPHA6, ALPHA7, ALPHA8, ALPHA9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    ESCAPE, SPACE, RETURN, BACKSPACE, TAB, LEFT_ARROW, RIGHT_ARROW, UP_ARROW, DOWN_ARROW,
};

/// Number of KeyCode members, NONE included (for tables indexed by key).
inline constexpr std::size_t KEY_CODE_COUNT = static_cast<std::size_t>(KeyCode::DOWN_ARROW) + 1;

/// The script name of a key: "1", "T", "F3", "Escape", "Left"...; "None" for NONE.
std::string_view KeyCodeName(KeyCode key);

/// The key with this script name, letters in either case ("t" and "T"); nothing when unknown.
/// "None" is not a key a script can press and gives nothing.
std::optional<KeyCode> ParseKeyCode(std::string_view name);

} // namespace engine
