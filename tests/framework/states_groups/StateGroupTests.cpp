/*
 * Checks the game state enumeration and the tree of groups derived from the state names. The tree
 * lives in static storage and is built on the first GetRoot; afterwards it can be reached from the
 * root or through a flat list that leaves the root out. The fixture resets it around each test, so
 * every test that needs the tree builds it first. Printing is checked through captured log
 * entries, two for each group.
 */
#include "framework/states/StateGroup.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Orvane::GameStateManagement;
using GS = GameState;

class StateGroups : public ::testing::Test {
protected:
    // Resetting before as well as after means a test starts without a tree even if other code in
    // the process has built one.
    void SetUp() override { GameStateGroups::ResetForTests(); }
    void TearDown() override { GameStateGroups::ResetForTests(); }
};

TEST_F(StateGroups, GameStateNamesAndValuesAreTheEnumeration) {
    const std::pair<GS, int> values[] = {
        {GS::ENTRY, 0},           {GS::MAIN_MENU, 100},          {GS::GAME__WAITING, 190},
        {GS::GAME__PLAYING, 200}, {GS::GAME__FINISHING, 210},    {GS::GAME__END__SUCCESS, 300},
        {GS::GAME__END__FAILURE, 400}, {GS::SHOP, 500},          {GS::LEVEL_SELECT, 600},
    };
    // The loop below indexes values by position in GAME_STATES, so unequal sizes must end the test
    // here.
    ASSERT_EQ(GAME_STATES.size(), std::size(values));
    for (std::size_t i = 0; i < GAME_STATES.size(); ++i) {
        EXPECT_EQ(GAME_STATES[i].state, values[i].first);
        EXPECT_EQ(static_cast<int>(GAME_STATES[i].state), values[i].second);
        GameState parsed{};
        ASSERT_TRUE(TryParseGameState(GAME_STATES[i].name, parsed));
        EXPECT_EQ(parsed, values[i].first);
    }
    EXPECT_EQ(GameStateName(GS::GAME__END__SUCCESS), "GAME__END__SUCCESS");
    // A value outside the enumeration is printed as its number.
    EXPECT_EQ(GameStateName(static_cast<GS>(250)), "250");
    // Starts from SHOP rather than the zero value, to show that a failed parse leaves the output
    // untouched. Names are matched with their case.
    GameState parsed = GS::SHOP;
    EXPECT_FALSE(TryParseGameState("game__playing", parsed));
    EXPECT_EQ(parsed, GS::SHOP);
}

TEST_F(StateGroups, TreeOfTheNineStates) {
    // These two accessors only report the tree and do not build it; GetRoot does.
    EXPECT_EQ(GameStateGroups::root(), nullptr);
    EXPECT_EQ(GameStateGroups::flat(), nullptr);

    GameStateGroup& root = GameStateGroups::GetRoot();
    EXPECT_EQ(root.title, "ROOT");
    EXPECT_EQ(root.depth, 0);
    EXPECT_EQ(root.parent, nullptr);
    EXPECT_EQ(root.substates.size(), 9u);

    struct Expected {
        const char* title;
        int depth;
        const char* parent;
        std::vector<GS> substates;
    };
    // Double underscores split a name into levels: GAME__END__SUCCESS gives GAME at depth 1,
    // GAME__END at 2 and the full name at 3. A single underscore does not split, so MAIN_MENU is
    // one group. Each group holds the states of everything below it, and a parent comes before its
    // children, which places GAME__END at index 6.
    const Expected expected[] = {
        {"ENTRY", 1, "ROOT", {GS::ENTRY}},
        {"MAIN_MENU", 1, "ROOT", {GS::MAIN_MENU}},
        {"GAME", 1, "ROOT",
         {GS::GAME__WAITING, GS::GAME__PLAYING, GS::GAME__FINISHING, GS::GAME__END__SUCCESS, GS::GAME__END__FAILURE}},
        {"GAME__WAITING", 2, "GAME", {GS::GAME__WAITING}},
        {"GAME__PLAYING", 2, "GAME", {GS::GAME__PLAYING}},
        {"GAME__FINISHING", 2, "GAME", {GS::GAME__FINISHING}},
        {"GAME__END", 2, "GAME", {GS::GAME__END__SUCCESS, GS::GAME__END__FAILURE}},
        {"GAME__END__SUCCESS", 3, "GAME__END", {GS::GAME__END__SUCCESS}},
        {"GAME__END__FAILURE", 3, "GAME__END", {GS::GAME__END__FAILURE}},
        {"SHOP", 1, "ROOT", {GS::SHOP}},
        {"LEVEL_SELECT", 1, "ROOT", {GS::LEVEL_SELECT}},
    };
    const auto* flat = GameStateGroups::flat();
    ASSERT_NE(flat, nullptr);
    ASSERT_EQ(flat->size(), std::size(expected));
    for (std::size_t i = 0; i < flat->size(); ++i) {
        const GameStateGroup& g = *(*flat)[i];
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(g.title, expected[i].title);
        EXPECT_EQ(g.depth, expected[i].depth);
        ASSERT_NE(g.parent, nullptr);
        EXPECT_EQ(g.parent->title, expected[i].parent);
        EXPECT_EQ(g.substates, expected[i].substates);
    }
    // Child order of the root: the leaf groups made of one part sit right under it.
    std::vector<std::string> rootChildren;
    for (const auto& g : root.subgroups) rootChildren.push_back(g->title);
    EXPECT_EQ(rootChildren, (std::vector<std::string>{"ENTRY", "MAIN_MENU", "GAME", "SHOP", "LEVEL_SELECT"}));
    EXPECT_TRUE(root.subgroups.back()->subgroups.empty());
}

TEST_F(StateGroups, BuiltOnceAndGetListReturnsTheRoot) {
    GameStateGroup& first = GameStateGroups::GetRoot();
    const auto* flat = GameStateGroups::flat();
    EXPECT_EQ(&GameStateGroups::GetRoot(), &first);
    EXPECT_EQ(&GameStateGroups::GetList(), &first);
    EXPECT_EQ(GameStateGroups::flat(), flat);
    EXPECT_EQ(first.subgroups.size(), 5u) << "a second build would have added groups";
}

TEST_F(StateGroups, IterateWalksTheFlatListAndNeedsTheTree) {
    // Iterate does not build the tree on demand; without one it throws instead of visiting
    // nothing.
    EXPECT_THROW(GameStateGroups::Iterate([](GameStateGroup&) {}), engine::InvalidOperation);
    GameStateGroups::GetRoot();
    std::vector<std::string> titles;
    GameStateGroups::Iterate([&](GameStateGroup& g) { titles.push_back(g.title); });
    // Eleven groups, since the root is not visited.
    ASSERT_EQ(titles.size(), 11u);
    EXPECT_EQ(titles.front(), "ENTRY");
    EXPECT_EQ(titles[7], "GAME__END__SUCCESS");
    EXPECT_EQ(titles.back(), "LEVEL_SELECT");
}

TEST_F(StateGroups, PrintoutIsTwentyFourLines) {
    engine::LogCapture log;
    GameStateGroups::PrintGroupRecursive(GameStateGroups::GetRoot());
    std::vector<std::string> lines;
    for (const auto& e : log.Entries()) {
        EXPECT_EQ(e.level, engine::LogLevel::Info);
        lines.push_back(e.text);
    }
    // Twelve groups, the root included, give two lines each. The first two literals after the
    // root's title have no comma between them, so they join into one line. The arrows number one
    // more than the depth: one for ROOT, four for GAME__END__SUCCESS.
    const std::vector<std::string> expected = {
        "-> ROOT",
        "Includes states:ENTRY, MAIN_MENU, GAME__WAITING, GAME__PLAYING, GAME__FINISHING, GAME__END__SUCCESS, "
        "GAME__END__FAILURE, SHOP, LEVEL_SELECT",
        "->-> ENTRY",
        "Includes states:ENTRY",
        "->-> MAIN_MENU",
        "Includes states:MAIN_MENU",
        "->-> GAME",
        "Includes states:GAME__WAITING, GAME__PLAYING, GAME__FINISHING, GAME__END__SUCCESS, GAME__END__FAILURE",
        "->->-> GAME__WAITING",
        "Includes states:GAME__WAITING",
        "->->-> GAME__PLAYING",
        "Includes states:GAME__PLAYING",
        "->->-> GAME__FINISHING",
        "Includes states:GAME__FINISHING",
        "->->-> GAME__END",
        "Includes states:GAME__END__SUCCESS, GAME__END__FAILURE",
        "->->->-> GAME__END__SUCCESS",
        "Includes states:GAME__END__SUCCESS",
        "->->->-> GAME__END__FAILURE",
        "Includes states:GAME__END__FAILURE",
        "->-> SHOP",
        "Includes states:SHOP",
        "->-> LEVEL_SELECT",
        "Includes states:LEVEL_SELECT",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(StateGroups, ArrowsCountTheDepthArgumentNotTheGroup) {
    GameStateGroups::GetRoot();
    const GameStateGroup& end = *(*GameStateGroups::flat())[6];
    ASSERT_EQ(end.title, "GAME__END");
    // Created after the tree is built, so only the printing is captured.
    engine::LogCapture log;
    GameStateGroups::PrintGroupRecursive(end);
    // GAME__END and its two children give three groups of two lines, so index 2 is the first
    // child's title. Printing starts at one arrow whatever the group: GAME__END has three in the
    // full printout but one here, and its child has two.
    ASSERT_EQ(log.Entries().size(), 6u);
    EXPECT_EQ(log.Entries()[0].text, "-> GAME__END");
    EXPECT_EQ(log.Entries()[2].text, "->-> GAME__END__SUCCESS");
}

TEST_F(StateGroups, IsSubgroupOfIsAlwaysFalse) {
    GameStateGroups::GetRoot();
    EXPECT_FALSE(GameStateGroups::IsSubgroupOf("GAME__END", "GAME"));
    EXPECT_FALSE(GameStateGroups::IsSubgroupOf("GAME", "GAME"));
    EXPECT_FALSE(GameStateGroups::IsSubgroupOf("", ""));
}

} // namespace
