/*
 * Checks how a GameStateChangeWatcher passes the manager's state changes on to the responses on
 * its object. A typical test loads a small scene from JSON text with a manager in a given state,
 * asks for another state and steps the engine, because the change happens in the step and not in
 * the request. Recorder components write what they are told to a shared journal, whose order is
 * then compared, and count the updates forwarded to them. Other tests look at the state list
 * itself, which watchers can share, and at watchers that are hidden, destroyed or left without a
 * manager.
 */
#include "tests/framework/states/StatesTestSupport.h"

#include "engine/core/Log.h"

namespace states_test {
namespace {

// The path must name an object with a Recorder, as neither lookup is checked. Inactive objects are
// found too, which the checks on "Parent/Asleep" rely on.
Recorder& RecorderOf(engine::Scene& scene, const char* path) {
    return *scene.FindByPath(path)->GetComponent<Recorder>();
}
// Like RecorderOf, this needs the object and its component to exist.
GameStateChangeWatcher& WatcherAt(engine::Scene& scene, const char* path) {
    return *scene.FindByPath(path)->GetComponent<GameStateChangeWatcher>();
}

TEST_F(StatesTest, AWatcherValidInBothStatesGetsOnlyTheExitStart) {
    Load("GAME__WAITING", "[]", Watched("Both", R"(["GAME__WAITING", "GAME__PLAYING"])"));
    // The new state is in the watcher's list as well. The change therefore adds an exit start to
    // the enter from loading, but neither an exit nor a second enter.
    Manager().SwitchToState(GameState::GAME__PLAYING);
    ctx.Step();
    ASSERT_EQ(Current(), GameState::GAME__PLAYING);
    EXPECT_EQ(Journal(), (Lines{"Both enter", "Both exit start"}));
}

TEST_F(StatesTest, AWatcherWithoutStatesNeverTakesPart) {
    // Two ways of having no states: "Empty" has an empty list, while "NoList" is written out by
    // hand because its list must be null.
    engine::Scene& scene = Load("MAIN_MENU", "[]",
                                Watched("Empty", "[]", R"({"type": "ActivateResponse"})") + ", " +
                                    R"({"name": "NoList", "components": [{"type": "GameStateChangeWatcher", "states": null},
                                        {"type": "Recorder", "label": "NoList"}]})");
    ctx.Step();
    EXPECT_FALSE(scene.FindByPath("Empty")->activeSelf()) << "hidden before its first frame";
    // The walk leaves the initial state and comes back to it, so an enter or exit sent by mistake
    // would appear in the journal.
    for (GameState s : {GameState::SHOP, GameState::LEVEL_SELECT, GameState::MAIN_MENU}) {
        Manager().SwitchToState(s);
        ctx.Step();
    }
    EXPECT_TRUE(Journal().empty());
    // A null list has to answer false here instead of being dereferenced.
    EXPECT_FALSE(WatcherAt(scene, "NoList").IsValidState(GameState::MAIN_MENU));
    EXPECT_EQ(RecorderOf(scene, "NoList").updates, 0);
}

TEST_F(StatesTest, AnObjectCreatedInItsStateEntersAtOnce) {
    Load("SHOP", "[]");
    // SHOP is already current when this scene loads, and no step runs before the journal is read.
    // The enter therefore comes from the watcher's own creation and not from a change by the
    // manager.
    engine::Scene& later = ctx.LoadText(R"({"objects": [)" + Watched("Late", R"(["SHOP"])") + "]}", "Later");
    Recorder& late = RecorderOf(later, "Late");
    EXPECT_EQ(Journal(), (Lines{"Late enter"}));
    EXPECT_FALSE(late.awokenAtFirstEnter) << "the watcher (order -900) is created before the responses";
    EXPECT_TRUE(WatcherAt(later, "Late").InState());
    // The responses start only in this step, by which time the watcher's flag is already set.
    ctx.Step();
    EXPECT_TRUE(late.inStateAtStart);
    EXPECT_GT(late.updates, 0);
}

TEST_F(StatesTest, WatchersAreToldInTheOrderTheyStartedWatching) {
    // "First" comes first in the hierarchy but starts watching last, when it is activated.
    engine::Scene& scene = Load("MAIN_MENU", "[]",
                                R"({"name": "First", "active": false, "components": [{"type": "GameStateChangeWatcher",
                                    "states": ["SHOP"]}, {"type": "Recorder", "label": "First"}]}, )" +
                                    Watched("Second", R"(["SHOP"])"));
    // Activation makes this watcher join the manager's events, behind "Second", which joined at
    // loading.
    scene.FindByPath("First")->SetActive(true);
    Manager().SwitchToState(GameState::SHOP);
    ctx.Step();
    EXPECT_EQ(Journal(), (Lines{"Second enter", "First enter"}));
}

TEST_F(StatesTest, NotificationsGoToTheOwnObjectsResponsesInComponentOrder) {
    // R1 stands before the watcher and R2 after it, which shows that the watcher's own place among
    // the components doesn't matter. One kind of notification reaches both before the next kind
    // begins. "Child" has no watcher and is told nothing.
    engine::Scene& scene = Load("MAIN_MENU", "[]",
                                R"({"name": "Screen", "components": [{"type": "Recorder", "label": "R1"},
                                    {"type": "GameStateChangeWatcher", "states": ["SHOP"]}, {"type": "Recorder", "label": "R2"}],
                                    "children": [{"name": "Child", "components": [{"type": "Recorder", "label": "Child"}]}]})");
    Manager().SwitchToState(GameState::SHOP);
    ctx.Step();
    Manager().SwitchToState(GameState::MAIN_MENU);
    ctx.Step();
    EXPECT_EQ(Journal(), (Lines{"R1 enter", "R2 enter", "R1 exit start", "R2 exit start", "R1 exit", "R2 exit"}));
    EXPECT_EQ(RecorderOf(scene, "Screen/Child").updates, 0);
}

// With cacheUpdatables true only the watcher's own object gets the updates; with false its active
// children get them too. An inactive child gets none either way.
TEST_F(StatesTest, UpdateTargetsFollowCacheUpdatables) {
    struct Case {
        const char* cacheUpdatables;
        bool childUpdated;
    };
    for (Case c : {Case{"true", false}, {"false", true}}) {
        // Both cases run in one engine, so the earlier scene and the static manager state must be
        // gone before the next Load.
        ctx.scenes().UnloadAll();
        GameStateManager::ResetStaticsForTests();
        engine::Scene& scene = Load(
            "SHOP", "[]",
            std::string(R"({"name": "Parent", "components": [{"type": "GameStateChangeWatcher", "states": ["SHOP"],
                "cacheUpdatables": )") +
                c.cacheUpdatables + R"(}, {"type": "Recorder"}], "children": [
                {"name": "Child", "components": [{"type": "Recorder"}]},
                {"name": "Asleep", "active": false, "components": [{"type": "Recorder"}]}]})");
        // With steps of 0.02 s each frame here brings one fixed update, so six steps take both
        // counters to 6.
        ctx.Step(6, 0.02f);
        EXPECT_EQ(RecorderOf(scene, "Parent").updates, 6) << c.cacheUpdatables;
        EXPECT_EQ(RecorderOf(scene, "Parent").fixedUpdates, 6) << c.cacheUpdatables;
        EXPECT_EQ(RecorderOf(scene, "Parent/Child").updates, c.childUpdated ? 6 : 0) << c.cacheUpdatables;
        EXPECT_EQ(RecorderOf(scene, "Parent/Child").fixedUpdates, c.childUpdated ? 6 : 0) << c.cacheUpdatables;
        EXPECT_EQ(RecorderOf(scene, "Parent/Asleep").updates, 0) << c.cacheUpdatables;

        // Out of its state nothing is forwarded.
        Manager().SwitchToState(GameState::MAIN_MENU);
        ctx.Step(3, 0.02f);
        EXPECT_EQ(RecorderOf(scene, "Parent").updates, 6) << "the manager's step comes before the watcher's";
    }
}

TEST_F(StatesTest, CopyToChildrenSharesTheListWithOverridableActiveWatchers) {
    // The children cover each outcome of the copy: "Open" takes the list, "Locked" refuses it
    // through nonOverridable, and "Asleep" is passed over as inactive together with "Deep" below
    // it.
    engine::Scene& scene = Load("MAIN_MENU", "[]", R"({"name": "Root", "components": [
        {"type": "GameStateChangeWatcher", "states": ["SHOP"], "copyToChildren": true}], "children": [
        {"name": "Open", "components": [{"type": "GameStateChangeWatcher", "states": ["MAIN_MENU"]}]},
        {"name": "Locked", "components": [{"type": "GameStateChangeWatcher", "states": ["MAIN_MENU"], "nonOverridable": true}]},
        {"name": "Asleep", "active": false, "components": [{"type": "GameStateChangeWatcher", "states": ["MAIN_MENU"]}],
         "children": [{"name": "Deep", "components": [{"type": "GameStateChangeWatcher", "states": ["MAIN_MENU"]}]}]}]})");
    auto& root = WatcherAt(scene, "Root");
    // Compares the pointers; the checks below compare the contents of the lists.
    EXPECT_EQ(WatcherAt(scene, "Root/Open").states, root.states) << "the same list object";
    EXPECT_EQ(*WatcherAt(scene, "Root/Locked").states, GameStateChangeWatcher::StateList{GameState::MAIN_MENU});
    EXPECT_EQ(*WatcherAt(scene, "Root/Asleep").states, GameStateChangeWatcher::StateList{GameState::MAIN_MENU});
    EXPECT_EQ(*WatcherAt(scene, "Root/Asleep/Deep").states, GameStateChangeWatcher::StateList{GameState::MAIN_MENU});
    EXPECT_TRUE(WatcherAt(scene, "Root/Locked").InState());
    // "Open" named MAIN_MENU in its own list, but its flag follows the copied one, which holds
    // only SHOP.
    EXPECT_FALSE(WatcherAt(scene, "Root/Open").InState());

    // Shared, so a change to the list reaches both; replacing the list reaches only the watcher.
    root.states->push_back(GameState::LEVEL_SELECT);
    EXPECT_TRUE(WatcherAt(scene, "Root/Open").IsValidState(GameState::LEVEL_SELECT));
    // This gives root another list object. "Open" keeps the old one, with SHOP and LEVEL_SELECT in
    // it.
    root.SetValidStates({GameState::ENTRY});
    EXPECT_FALSE(WatcherAt(scene, "Root/Open").IsValidState(GameState::ENTRY));
    EXPECT_FALSE(root.InState()) << "SetValidStates does not re-evaluate the flag";
}

TEST_F(StatesTest, AnObjectHiddenByItsResponseComesBackAtTheNextEnter) {
    engine::Scene& scene = Load("MAIN_MENU", "[]", Watched("Shop", R"(["SHOP"])", R"({"type": "ActivateResponse"})"));
    engine::GameObject& shop = *scene.FindByPath("Shop");
    ctx.Step();
    EXPECT_FALSE(shop.activeSelf());
    // The object is inactive at this point, yet its watcher must still hear the manager; a watcher
    // that stopped listening while hidden could never bring its object back.
    Manager().SwitchToState(GameState::SHOP);
    ctx.Step();
    EXPECT_TRUE(shop.activeSelf());
    int updates = RecorderOf(scene, "Shop").updates;
    Manager().SwitchToState(GameState::LEVEL_SELECT);
    // The first step completes the change, and the other two would show any update still forwarded
    // to the hidden object.
    ctx.Step(3);
    EXPECT_FALSE(shop.activeSelf());
    EXPECT_EQ(RecorderOf(scene, "Shop").updates, updates) << "no forwarding while inactive";
    Manager().SwitchToState(GameState::SHOP);
    ctx.Step();
    EXPECT_TRUE(shop.activeSelf());
    EXPECT_EQ(Journal(), (Lines{"Shop enter", "Shop exit start", "Shop exit", "Shop enter"}));
}

TEST_F(StatesTest, ADestroyedWatcherLeavesTheManagersEvents) {
    engine::Scene& scene = Load("MAIN_MENU", "[]", Watched("Gone", R"(["SHOP"])"));
    // Counted before the destruction, so the checks below measure the difference and not a fixed
    // number of subscribers.
    int counts[] = {Manager().onEnter.Count(), Manager().onExitStart.Count(), Manager().onExit.Count()};
    EXPECT_EQ(counts[0], 2) << "the do-nothing callable and the watcher";
    engine::Destroy(*scene.FindByPath("Gone"));
    // Destroy takes effect during the step, so the events are counted again only afterwards.
    ctx.Step();
    EXPECT_EQ(Manager().onEnter.Count(), counts[0] - 1);
    EXPECT_EQ(Manager().onExitStart.Count(), counts[1] - 1);
    EXPECT_EQ(Manager().onExit.Count(), counts[2] - 1);
}

TEST_F(StatesTest, AWatcherNeedsAManagerCreatedBeforeIt) {
    // The capture must exist before the load, because the error is logged while the scene is being
    // created.
    engine::LogCapture log;
    // The objects are listed by hand here, with a Mediator but no manager.
    ctx.LoadText(R"({"objects": [{"name": "Mediator", "components": [{"type": "Mediator"}]},)" +
                 Watched("Orphan", R"(["ENTRY"])") + "]}");
    EXPECT_TRUE(log.Contains("no GameStateManager exists yet", engine::LogLevel::Error));
    EXPECT_TRUE(Journal().empty());
}

} // namespace
} // namespace states_test
