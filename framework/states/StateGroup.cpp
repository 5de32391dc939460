/*
 * Builds a tree of state groups from the member names in GAME_STATES, once, on the first GetRoot.
 * Subdivide splits each name at its double underscores and inserts the state along that path, then
 * Flatten records the groups in a list for Iterate. Tree and list live in one static object, and
 * Iterate does not build them itself, so GetRoot has to be called before it.
 */
#include "framework/states/StateGroup.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <optional>
#include <string_view>

namespace Orvane::GameStateManagement {
namespace {

// The list points into the tree owned by `root`, so it is valid only as long as that tree.
struct GroupsState {
    std::unique_ptr<GameStateGroup> root;
    std::optional<std::vector<GameStateGroup*>> flat;
};

GroupsState& State() {
    static GroupsState state;
    return state;
}

// The pieces of a member name between its "__" separators, empty pieces dropped.
std::vector<std::string> SplitLevels(std::string_view name) {
    // GAME__END__SUCCESS has 18 characters: the separators at 4 and 9 give GAME, END and SUCCESS,
    // then start becomes 20 and the loop ends. MAIN_MENU has no double underscore and stays whole.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find("__", start);
        if (end == std::string_view::npos) end = name.size();
        if (end > start) parts.emplace_back(name.substr(start, end - start));
        start = end + 2;
    }
    return parts;
}

// The needle must not be empty, as an empty one would be found again forever.
std::string RemoveAll(std::string text, std::string_view needle) {
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at))
        text.erase(at, needle.size());
    return text;
}

void Insert(GameStateGroup& group, GameState state, std::vector<std::string> parts, std::int32_t level) {
    GameStateGroup* at = &group;
    // Walks down one level per part; the loop is the recursion of the insert unrolled.
    while (!parts.empty()) {
        // Titles are full paths without the root's name: GAME__END__FAILURE passes through GAME,
        // GAME__END and GAME__END__FAILURE at depths 1, 2 and 3. Matching on them lets states with
        // a common prefix share a group.
        std::string title = RemoveAll(at->title + "__" + parts.front(), "ROOT__");
        GameStateGroup* child = nullptr;
        for (auto& g : at->subgroups)
            if (g->title == title) child = g.get();
        if (!child) {
            auto made = std::make_unique<GameStateGroup>();
            made->title = title;
            made->depth = level;
            made->parent = at;
            child = made.get();
            at->subgroups.push_back(std::move(made));
        }
        // Every group on the path receives the state, so GAME ends up with five substates and
        // GAME__END with two.
        child->substates.push_back(state);
        parts.erase(parts.begin());
        at = child;
        ++level;
    }
}

// Parents come before their children, and the starting group itself is not added, so Iterate never
// passes the root.
void VisitPreOrder(GameStateGroup& group, std::vector<GameStateGroup*>& out) {
    for (auto& child : group.subgroups) {
        out.push_back(child.get());
        VisitPreOrder(*child, out);
    }
}

} // namespace

GameStateGroup& GameStateGroups::GetRoot() {
    Subdivide();
    return *State().root;
}

GameStateGroup& GameStateGroups::GetList() { return GetRoot(); }

void GameStateGroups::Iterate(const std::function<void(GameStateGroup&)>& action) {
    const auto& list = State().flat;
    if (!list) throw engine::InvalidOperation("GameStateGroups.Iterate: the groups are not built yet, call GetRoot first");
    // A snapshot of the list, though nothing changes it once built.
    std::vector<GameStateGroup*> groups = *list;
    for (GameStateGroup* g : groups) action(*g);
}

void GameStateGroups::PrintGroupRecursive(const GameStateGroup& g, int depth) {
    std::string arrows;
    for (int i = 0; i < depth + 1; ++i) arrows += "->";
    engine::Log::Info("{} {}", arrows, g.title);
    std::string names;
    for (std::size_t i = 0; i < g.substates.size(); ++i) {
        if (i > 0) names += ", ";
        names += GameStateName(g.substates[i]);
    }
    engine::Log::Info("Includes states:{}", names);
    for (const auto& sub : g.subgroups) PrintGroupRecursive(*sub, depth + 1);
}

bool GameStateGroups::IsSubgroupOf(const std::string&, const std::string&) { return false; }

GameStateGroup* GameStateGroups::root() { return State().root.get(); }

const std::vector<GameStateGroup*>* GameStateGroups::flat() {
    const auto& list = State().flat;
    return list ? &*list : nullptr;
}

// The list goes first because it points into the tree. Group references obtained earlier dangle
// afterwards.
void GameStateGroups::ResetForTests() {
    State().flat.reset();
    State().root.reset();
}

void GameStateGroups::Subdivide() {
    GroupsState& s = State();
    if (s.root) return;
    s.root = std::make_unique<GameStateGroup>();
    s.root->title = "ROOT";
    // Insert adds states only to groups below the root, so the root's own list is filled here.
    for (const GameStateInfo& info : GAME_STATES) s.root->substates.push_back(info.state);
    for (const GameStateInfo& info : GAME_STATES) Insert(*s.root, info.state, SplitLevels(info.name), 1);
    Flatten();
}

void GameStateGroups::Flatten() {
    std::vector<GameStateGroup*> list;
    VisitPreOrder(*State().root, list);
    State().flat = std::move(list);
}

} // namespace Orvane::GameStateManagement
