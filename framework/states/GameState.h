#pragma once
// The game's states. The member names are data: a double underscore separates group levels
// (GAME__END__SUCCESS is SUCCESS in group END in group GAME), and the state groups are built
// from these names, so the name table below must spell every member exactly.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Orvane::GameStateManagement {

/// A state of the game's flow, stored as a 32-bit signed integer.
enum class GameState : std::int32_t {
    ENTRY = 0,
    MAIN_MENU = 100,
    GAME__WAITING = 190,
    GAME__PLAYING = 200,
    GAME__FINISHING = 210,
    GAME__END__SUCCESS = 300,
    GAME__END__FAILURE = 400,
    SHOP = 500,
    LEVEL_SELECT = 600,
};

/// A member of GameState with its name as written in the enumeration.
struct GameStateInfo {
    GameState state;
    std::string_view name;
};

/// Every member of GameState in enumeration order (ascending value).
inline constexpr std::array<GameStateInfo, 9> GAME_STATES{{
    {GameState::ENTRY, "ENTRY"},
    {GameState::MAIN_MENU, "MAIN_MENU"},
    {GameState::GAME__WAITING, "GAME__WAITING"},
    {GameState::GAME__PLAYING, "GAME__PLAYING"},
    {GameState::GAME__FINISHING, "GAME__FINISHING"},
    {GameState::GAME__END__SUCCESS, "GAME__END__SUCCESS"},
    {GameState::GAME__END__FAILURE, "GAME__END__FAILURE"},
    {GameState::SHOP, "SHOP"},
    {GameState::LEVEL_SELECT, "LEVEL_SELECT"},
}};

/// The member name of `state` ("GAME__PLAYING"); a value outside the enumeration gives its
/// decimal digits instead (it is stored as an integer, so scene data can hold any value).
inline std::string GameStateName(GameState state) {
    for (const GameStateInfo& info : GAME_STATES)
        if (info.state == state) return std::string(info.name);
    return std::to_string(static_cast<std::int32_t>(state));
}

/// Sets `state` to the member named exactly `name` (case-sensitive); false when there is none.
inline bool TryParseGameState(std::string_view name, GameState& state) {
    for (const GameStateInfo& info : GAME_STATES) {
        if (info.name == name) {
            state = info.state;
            return true;
        }
    }
    return false;
}

} // namespace Orvane::GameStateManagement
