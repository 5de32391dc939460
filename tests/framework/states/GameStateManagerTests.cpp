/*
 * Drives a game state manager frame by frame in a headless engine and checks what it announces, in
 * which order and in which state it ends up. A test loads a scene from JSON, subscribes through
 * RecordEvents, queues requests with SwitchToState and lets engine steps carry them out. Two logs
 * are compared: `events` holds what the manager raised, Journal() what the watched objects'
 * responses did. Both outlive a scene, so tests that load or check more than once clear them or
 * count from a known offset. The subscriptions belong to one manager, so they have to be made
 * after the load that creates it.
 */
#include "engine/core/GameObject.h"
#include "tests/framework/states/StatesTestSupport.h"

#include "engine/core/Log.h"

#include <stdexcept>

namespace states_test {
namespace {

using std::chrono::milliseconds;
using StateLifetimeEventPtr = GameStateManager::StateLifetimeEvent GameStateManager::*;

// One object per state, so a journal line tells which state's watcher responded. The pieces are
// joined with commas because Load pastes the text into its JSON array of objects.
const std::string MENU_SHOP_LEVELS = Watched("Menu", R"(["MAIN_MENU"])") + ", " + Watched("Shop", R"(["SHOP"])") +
                                     ", " + Watched("Levels", R"(["LEVEL_SELECT"])");

// Both lookups are dereferenced unchecked: `path` must name an object of the scene that has a
// Recorder.
Recorder& RecorderOf(engine::Scene& scene, const char* path) {
    return *scene.FindByPath(path)->GetComponent<Recorder>();
}

TEST_F(StatesTest, OneChangeAnnouncesTheExitWaitsTheHideTimeAndEnters) {
    engine::Scene& scene = Load("MAIN_MENU", R"([{"state": "MAIN_MENU", "hideTimeout": 0.2}])", MENU_SHOP_LEVELS);
    RecordEvents();
    // Starts with a value other than SHOP, so the check below also fails if the handler never
    // runs.
    GameState seenByChanged = GameState::ENTRY;
    Manager().currentState().changed += [&](GameState, GameState) { seenByChanged = Current(); };
    EXPECT_EQ(Journal(), (Lines{"Menu enter"})) << "the watcher valid in the initial state entered by itself";
    Journal().clear();

    Manager().SwitchToState(GameState::SHOP);
    EXPECT_TRUE(events.empty()) << "a request is only queued";
    // Taken before the step that starts the wait, so the measured span covers the whole hide time.
    // The upper bound allows two frames of 1/60 s on top, about 0.233 s in all.
    const double started = Now();
    ctx.Step();
    EXPECT_EQ(events, (Lines{"exitStart(MAIN_MENU,MAIN_MENU)"}));
    EXPECT_EQ(Journal(), (Lines{"Menu exit start"}));

    // During the hide time: still MAIN_MENU, updates go on, requests are ignored.
    Recorder& menu = RecorderOf(scene, "Menu");
    // A copy of the count, because `menu` is a live reference and its counter moves with the step.
    int updates = menu.updates;
    Manager().SwitchToState(GameState::LEVEL_SELECT);
    ctx.Step();
    EXPECT_EQ(Current(), GameState::MAIN_MENU);
    EXPECT_GT(menu.updates, updates);

    ASSERT_TRUE(StepUntil([&] { return Current() == GameState::SHOP; }));
    EXPECT_GE(Now() - started, 0.2);
    EXPECT_LT(Now() - started, 0.2 + 2.0 / 60) << "resumed at the first frame after the hide time";
    EXPECT_EQ(events, (Lines{"exitStart(MAIN_MENU,MAIN_MENU)", "exit(MAIN_MENU,MAIN_MENU)", "changed(SHOP,MAIN_MENU)",
                             "enter(SHOP,MAIN_MENU)"}));
    EXPECT_EQ(seenByChanged, GameState::SHOP) << "changed is raised after the value is stored";
    EXPECT_EQ(Journal(), (Lines{"Menu exit start", "Menu exit", "Shop enter"}));

    // Three more frames would give the LEVEL_SELECT request time to run had it been queued. A
    // second change would also raise the event count above the four of one complete change.
    ctx.Step(3);
    EXPECT_EQ(Current(), GameState::SHOP) << "the request made during the run stayed ignored";
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(StatesTest, WithoutHideTimesAChangeCompletesInOneFrameStep) {
    Load("MAIN_MENU", "[]", MENU_SHOP_LEVELS);
    RecordEvents();
    Manager().SwitchToState(GameState::SHOP);
    ctx.Step();
    EXPECT_EQ(Current(), GameState::SHOP);
    EXPECT_EQ(events, (Lines{"exitStart(MAIN_MENU,MAIN_MENU)", "exit(MAIN_MENU,MAIN_MENU)", "changed(SHOP,MAIN_MENU)",
                             "enter(SHOP,MAIN_MENU)"}));
    // Doubles as proof that the first run has ended, since a request made during a run is ignored.
    Manager().SwitchToState(GameState::LEVEL_SELECT);
    ctx.Step();
    EXPECT_EQ(Current(), GameState::LEVEL_SELECT);
}

// A→B and A→C asked in one frame: the run goes to B, back to A (waiting B's hide time) and on to C.
TEST_F(StatesTest, TwoRequestsInOneFrameGoThroughBackAndOn) {
    // MAIN_MENU has no hide time here, so the first change and the start of the second fit into
    // one step. The wait comes when SHOP is left.
    Load("MAIN_MENU", R"([{"state": "SHOP", "hideTimeout": 0.2}])", MENU_SHOP_LEVELS);
    RecordEvents();
    Journal().clear();
    Manager().SwitchToState(GameState::SHOP);
    Manager().SwitchToState(GameState::LEVEL_SELECT);
    ctx.Step();
    // The second request still starts from MAIN_MENU, the state current when it was made. That is
    // why the state is set back from SHOP before the exit to LEVEL_SELECT is announced.
    EXPECT_EQ(events, (Lines{"exitStart(MAIN_MENU,MAIN_MENU)", "exit(MAIN_MENU,MAIN_MENU)", "changed(SHOP,MAIN_MENU)",
                             "enter(SHOP,MAIN_MENU)", "changed(MAIN_MENU,SHOP)", "exitStart(MAIN_MENU,SHOP)"}));
    EXPECT_EQ(Journal(), (Lines{"Menu exit start", "Menu exit", "Shop enter", "Shop exit start"}));
    EXPECT_EQ(Current(), GameState::MAIN_MENU) << "the second exit action wrote the state it leaves";

    ASSERT_TRUE(StepUntil([&] { return Current() == GameState::LEVEL_SELECT; }));
    EXPECT_EQ(Lines(events.begin() + 6, events.end()),
              (Lines{"exit(MAIN_MENU,SHOP)", "changed(LEVEL_SELECT,MAIN_MENU)", "enter(LEVEL_SELECT,MAIN_MENU)"}));
    // Skips the four entries checked above. Menu's responses enter only once Shop's hide time is
    // over, and exit again right away on the way to LEVEL_SELECT.
    EXPECT_EQ(Lines(Journal().begin() + 4, Journal().end()),
              (Lines{"Menu enter", "Shop exit", "Menu exit", "Levels enter"}));
}

TEST_F(StatesTest, HideTimesRoundToWholeMilliseconds) {
    struct Case {
        float seconds;
        long long ms;
    };
    // Half a millisecond goes up (0.0005 s gives 1, 0.0015 s gives 2), less is dropped (1.2344 s
    // gives 1234), and a negative time becomes 0. The first element spells out Case because the
    // list's type is deduced from it.
    for (Case c : {Case{0, 0}, {0.0004f, 0}, {0.0005f, 1}, {0.0015f, 2}, {0.25f, 250}, {1.2344f, 1234}, {-1, 0}})
        EXPECT_EQ(GameStateExitAction::HideMilliseconds(c.seconds).count(), c.ms) << c.seconds;
}

// Sees, in its Update (after the manager's), how far the change has come within the frame.
struct Probe : engine::Component {
    // Has to be set before the first step, as Update dereferences it unchecked.
    Lines* events = nullptr;
    // Zero means nothing sampled yet: the first update that finds events fixes the value, and
    // later ones leave it alone.
    std::size_t seen = 0;
    void Update() override { if (!seen) seen = events->size(); }
};

TEST_F(StatesTest, AHideTimeThatRoundsToZeroDoesNotWait) {
    for (auto [hide, completesAtOnce] : {std::pair{"0.0004", true}, std::pair{"0.0005", false}}) {
        // Each round needs a fresh manager: with the previous one still alive, the new one would
        // count as a second and destroy its own object. The events are cleared because the probe
        // samples their total.
        ctx.scenes().UnloadAll();
        GameStateManager::ResetStaticsForTests();
        events.clear();
        Load("MAIN_MENU", std::string(R"([{"state": "MAIN_MENU", "hideTimeout": )") + hide + "}]");
        RecordEvents();
        Probe& probe = ctx.scenes().GetSceneAt(0).CreateObject("Probe").AddComponent<Probe>();
        probe.events = &events;
        Manager().SwitchToState(GameState::SHOP);
        ctx.Step();
        // 0.0004 s rounds to 0 ms, so all four events are out before the probe updates. 0.0005 s
        // rounds to 1 ms, so the run is still waiting after exitStart.
        EXPECT_EQ(probe.seen, completesAtOnce ? 4u : 1u) << hide;
        EXPECT_TRUE(StepUntil([&] { return Current() == GameState::SHOP; })) << hide;
    }
}

TEST_F(StatesTest, RequestsForTheCurrentStateAreIgnored) {
    Load("MAIN_MENU", "[]");
    RecordEvents();
    Manager().SwitchToState(GameState::MAIN_MENU);
    ctx.Step();
    EXPECT_TRUE(events.empty());

    // Compared with the current state only, so it is ignored even with a change queued.
    Manager().SwitchToState(GameState::SHOP);
    // The request matches the current state MAIN_MENU and is dropped even with the flag set, so
    // the queued change to SHOP stands.
    Manager().SwitchToState(GameState::MAIN_MENU, true);
    ctx.Step(2);
    EXPECT_EQ(Current(), GameState::SHOP);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(StatesTest, ARequestFromInsideAChangeIsIgnored) {
    Load("MAIN_MENU", "[]");
    RecordEvents();
    // The run still counts as going on while onEnter is raised, so a request from that last
    // handler is ignored as well.
    for (StateLifetimeEventPtr event : {&GameStateManager::onExitStart, &GameStateManager::onExit, &GameStateManager::onEnter})
        Manager().*event += [this](GameState, GameState) { Manager().SwitchToState(GameState::LEVEL_SELECT); };
    Manager().SwitchToState(GameState::SHOP);
    ctx.Step(3);
    EXPECT_EQ(Current(), GameState::SHOP);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(StatesTest, AHandlerThatDestroysTheManagerAtOnceEndsTheChangeThere) {
    // Hide time 0: the exit goes on without a wait, straight after the handler that destroyed the
    // manager (a heap use after free under ASan, a crash without, before the change checked).
    const struct { const char* name; StateLifetimeEventPtr event; } cases[] = {
        {"exitStart", &GameStateManager::onExitStart}, {"exit", &GameStateManager::onExit}, {"enter", &GameStateManager::onEnter}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load("MAIN_MENU", R"([{"state": "MAIN_MENU", "hideTimeout": 0}])", "", c.name);
        Lines seen;
        // The handler's entry is pushed first, so nothing captured is read after the manager
        // holding the handler is destroyed.
        Manager().*c.event += [this, &seen, name = std::string(c.name)](GameState, GameState) {
            seen.push_back(name);
            engine::DestroyImmediate(Manager().gameObject());
        };
        // Would catch the next announcement: if the run went on after exitStart, `seen` would hold
        // "exitStart" and "exit".
        if (c.event == &GameStateManager::onExitStart)
            Manager().onExit += [&seen](GameState, GameState) { seen.push_back("exit"); };
        Manager().SwitchToState(GameState::SHOP);
        ctx.Step(2);
        EXPECT_EQ(seen, (Lines{c.name})) << "nothing more is announced by a manager that is gone";
        EXPECT_EQ(GameStateManager::instance(), nullptr);
        ctx.scenes().UnloadAll();
    }
}

TEST_F(StatesTest, AForcedInitialStateIsTakenOnceByTheNextManager) {
    // Set before the load, since the manager consumes it while starting up. It overrides the
    // scene's SHOP, is written into initialState and is then emptied.
    GameStateManager::forceNextInitialState() = GameState::MAIN_MENU;
    Load("SHOP", "[]", Watched("Menu", R"(["MAIN_MENU"])"));
    EXPECT_EQ(Current(), GameState::MAIN_MENU);
    EXPECT_EQ(Manager().initialState, GameState::MAIN_MENU);
    EXPECT_FALSE(GameStateManager::forceNextInitialState().has_value());
    EXPECT_EQ(Journal(), (Lines{"Menu enter"}));

    ctx.scenes().UnloadAll();
    Load("SHOP", "[]");
    EXPECT_EQ(Current(), GameState::SHOP);
}

TEST_F(StatesTest, ASecondManagerDestroysItsOwnObject) {
    Load("MAIN_MENU", "[]");
    GameStateManager* first = &Manager();
    engine::Scene& second = ctx.LoadText(
        R"({"objects": [{"name": "Manager2", "components": [{"type": "GameStateManager", "initialState": "SHOP"}]}]})",
        "Second");
    // The newcomer leaves the registered instance alone from the start; its own object is checked
    // for after a step.
    EXPECT_EQ(GameStateManager::instance(), first);
    ctx.Step();
    EXPECT_EQ(second.FindByPath("Manager2"), nullptr);
    EXPECT_EQ(GameStateManager::instance(), first);

    // A destroyed manager does not count: the next one takes over.
    engine::Destroy(first->gameObject());
    // From here on `first` points to a destroyed manager and must not be used.
    ctx.Step();
    EXPECT_EQ(GameStateManager::instance(), nullptr);
    engine::Scene& third = ctx.LoadText(
        R"({"objects": [{"name": "Manager3", "components": [{"type": "GameStateManager", "initialState": "SHOP"}]}]})",
        "Third");
    EXPECT_EQ(GameStateManager::instance(), third.FindByPath("Manager3")->GetComponent<GameStateManager>());
    EXPECT_EQ(Current(), GameState::SHOP);
}

TEST_F(StatesTest, AFailedRunIsLoggedDropsTheRestAndLeavesTheManagerIdle) {
    struct Case {
        const char* failingEvent;
        // The new state is stored between exit and changed, so a failure up to exit leaves
        // MAIN_MENU and a later one leaves SHOP.
        GameState stateAfter;
    };
    for (Case c : {Case{"exitStart", GameState::MAIN_MENU}, {"exit", GameState::MAIN_MENU}, {"changed", GameState::SHOP},
                   {"enter", GameState::SHOP}}) {
        ctx.scenes().UnloadAll();
        GameStateManager::ResetStaticsForTests();
        // A 2 ms wait makes exitStart fail before the run has paused, and the other three events
        // fail after it has resumed.
        Load("MAIN_MENU", R"([{"state": "MAIN_MENU", "hideTimeout": 0.002}])");
        std::string which = c.failingEvent;
        auto fail = [](GameState, GameState) { throw std::runtime_error("handler broke"); };
        GameStateManager& m = Manager();
        if (which == "exitStart") m.onExitStart += fail;
        if (which == "exit") m.onExit += fail;
        if (which == "changed") m.currentState().changed += fail;
        if (which == "enter") m.onEnter += fail;
        // A second change queued behind the failing one is dropped with it.
        m.SwitchToState(GameState::SHOP);
        m.SwitchToState(GameState::LEVEL_SELECT);

        engine::LogCapture log;
        ASSERT_TRUE(StepUntil([&] { return log.Contains("state change failed", engine::LogLevel::Error); })) << which;
        EXPECT_TRUE(log.Contains("handler broke", engine::LogLevel::Error)) << which;
        // Time for the queued LEVEL_SELECT change to run if it had survived the failure; the state
        // must not move.
        ctx.Step(2);
        EXPECT_EQ(Current(), c.stateAfter) << which;

        // Idle again: the next request is taken (it fails again at the same handler, which is fine).
        GameState target = c.stateAfter == GameState::SHOP ? GameState::LEVEL_SELECT : GameState::SHOP;
        m.SwitchToState(target);
        // Without this the wait below would end at once on the first failure's message. The
        // request is only queued at this point, so no new message is lost.
        log.Clear();
        ASSERT_TRUE(StepUntil([&] { return log.Contains("state change failed", engine::LogLevel::Error); })) << which;
    }
}

TEST_F(StatesTest, ADestroyedManagerDropsItsWaitingRun) {
    engine::Scene& scene = Load("MAIN_MENU", R"([{"state": "MAIN_MENU", "hideTimeout": 0.2}])");
    RecordEvents();
    Manager().SwitchToState(GameState::SHOP);
    ctx.Step();
    engine::LogCapture log;
    engine::Destroy(*scene.FindByPath("Manager"));
    // 250 ms outlasts the 200 ms hide time, so a run that was still alive would have announced its
    // exit by then.
    StepFor(milliseconds(250));
    EXPECT_EQ(events, (Lines{"exitStart(MAIN_MENU,MAIN_MENU)"}));
    // The run has to vanish quietly: being dropped must not be reported as a failed change.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
} // namespace states_test
