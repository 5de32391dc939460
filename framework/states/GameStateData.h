#pragma once
// How game states appear in scene data: by member name ("GAME__PLAYING"), exactly as spelt.
// Include this where a type with GameState fields is registered.
#include "engine/data/FieldTraits.h"
#include "framework/states/GameState.h"
#include "framework/states/GameStateConfig.h"

#include <memory>
#include <utility>
#include <vector>

template <> struct engine::EnumTraits<Orvane::GameStateManagement::GameState> {
    using S = Orvane::GameStateManagement::GameState;
    static constexpr std::pair<std::string_view, S> members[] = {
        {"ENTRY", S::ENTRY},
        {"MAIN_MENU", S::MAIN_MENU},
        {"GAME__WAITING", S::GAME__WAITING},
        {"GAME__PLAYING", S::GAME__PLAYING},
        {"GAME__FINISHING", S::GAME__FINISHING},
        {"GAME__END__SUCCESS", S::GAME__END__SUCCESS},
        {"GAME__END__FAILURE", S::GAME__END__FAILURE},
        {"SHOP", S::SHOP},
        {"LEVEL_SELECT", S::LEVEL_SELECT},
    };
};

inline void Orvane::GameStateManagement::GameStateConfig::Describe(engine::StructFields<GameStateConfig>& f) {
    f.Field("state", &GameStateConfig::state).Field("hideTimeout", &GameStateConfig::hideTimeout);
}

/// A shared list of states (a watcher's `states`) reads as a list of names. A clone gets a list
/// of its own with the same states; null reads as no list at all.
template <> struct engine::FieldTraits<std::shared_ptr<std::vector<Orvane::GameStateManagement::GameState>>> {
    using List = std::vector<Orvane::GameStateManagement::GameState>;
    static void Read(const nlohmann::json& j, std::shared_ptr<List>& out, ReadContext& ctx) {
        if (j.is_null()) { out.reset(); return; }
        auto list = std::make_shared<List>();
        FieldTraits<List>::Read(j, *list, ctx);
        out = std::move(list);
    }
    static nlohmann::json Write(const std::shared_ptr<List>& v) {
        return v ? FieldTraits<List>::Write(*v) : nlohmann::json(nullptr);
    }
    static void Copy(const std::shared_ptr<List>& from, std::shared_ptr<List>& to, const CloneMap&) {
        to = from ? std::make_shared<List>(*from) : nullptr;
    }
};
