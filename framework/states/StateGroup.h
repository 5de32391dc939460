#pragma once
// The tree of state groups made from GameState's member names: GAME__END__SUCCESS lies in the
// group GAME__END, which lies in GAME, which lies under the root. Built once, kept for the run.
#include "framework/states/GameState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::GameStateManagement {

/// One group of states. Owned by its parent group (the root by GameStateGroups).
class GameStateGroup {
public:
    /// "ROOT" for the root, otherwise the member-name prefix the group stands for ("GAME__END").
    std::string title;
    /// Child groups in the order they were created.
    std::vector<std::unique_ptr<GameStateGroup>> subgroups;
    /// The states in this group and below it, each once, in enumeration order.
    std::vector<GameState> substates;
    /// 0 for the root, 1 for its children, and so on.
    std::int32_t depth = 0;
    /// The group above, none for the root. Not owning: the parent owns this group, so it outlives it.
    GameStateGroup* parent = nullptr;
};

/// The process-wide state-group tree. No component of the game calls it; it is a debugging aid.
class GameStateGroups {
public:
    GameStateGroups() = delete;

    /// Builds the tree on the first call; the root group, valid for the rest of the run.
    static GameStateGroup& GetRoot();
    /// The same as GetRoot (it returns the root group, not the flat list).
    static GameStateGroup& GetList();
    /// Calls `action` on every group of the flat pre-order list (root excluded). Does not build the
    /// tree: fails with InvalidOperation when GetRoot has not run yet.
    static void Iterate(const std::function<void(GameStateGroup&)>& action);
    /// Logs (info) the subtree of `g`, two lines per group; the arrows count `depth`, not g.depth.
    static void PrintGroupRecursive(const GameStateGroup& g, int depth = 0);
    /// Always false, whatever the names.
    static bool IsSubgroupOf(const std::string& subgroup, const std::string& group);

    /// The root group, or nullptr until the tree is built.
    static GameStateGroup* root();
    /// Every group except the root in pre-order, or nullptr until the tree is built.
    static const std::vector<GameStateGroup*>* flat();

    /// Forgets the tree so the next GetRoot builds it anew; for tests.
    static void ResetForTests();

private:
    static void Subdivide();
    static void Flatten();
};

} // namespace Orvane::GameStateManagement
