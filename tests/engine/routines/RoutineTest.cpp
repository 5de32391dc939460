/*
 * Checks when routines resume, what stops them and what becomes of their frames. A routine belongs
 * to a component: StartCoroutine runs it up to its first wait, and stepping the engine resumes it
 * from there. The tests watch this through a journal of lines marked with frame numbers, and
 * through counters that a routine raises when it runs and when its frame is destroyed. Those
 * counters must outlive the engine wherever a routine may still be waiting when the engine ends.
 */
#include "engine/routines/Routines.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/routines/RoutinesModule.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace routine_tests {

using engine::Routine;
using Lines = std::vector<std::string>;

// Notes what happens to it with the frame number, so a journal shows the frame step order.
class Host : public engine::Component {
public:
    // Null means the host keeps no journal, so its Update and LateUpdate lines do not mix with
    // those of another host.
    Lines* journal = nullptr;
    void Note(const std::string& what) {
        if (journal) journal->push_back(std::to_string(engine().time().frameCount()) + " " + what);
    }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
};

// Counts the destruction of a routine's frame: a stopped routine must be freed, not leaked.
struct FrameGuard {
    // Points to a counter owned by the test. It must still exist when the routine's frame is
    // destroyed, which may be as late as the end of the engine.
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

// Leaves a line after each wait, so the journal shows both the frame and the place within it where
// the routine went on.
Routine Steps(Host& h) {
    h.Note("started");
    co_await engine::WaitForFrame{};
    h.Note("frame");
    co_await engine::WaitForEndOfFrame{};
    h.Note("end of frame");
    co_await engine::WaitForEndOfFrame{};  // awaited at the end of a frame: the next frame's end
    h.Note("next end of frame");
    co_await engine::WaitForSeconds{0.05f};
    h.Note("seconds");
}

// Never ends by itself. The guard lives in the coroutine's frame, so its destructor runs only when
// that frame is destroyed from outside; ticks is one for the start plus one for each resumption.
Routine Ticker(Host&, int* ticks, int* destroyed) {
    FrameGuard guard{destroyed};
    for (;;) {
        ++*ticks;
        co_await engine::WaitForFrame{};
    }
}

// Leaves doneAt empty for as long as the wait is not over, which is how a wait that never ends is
// recognised.
Routine WaitThenMark(float seconds, bool realtime, std::optional<std::int64_t>* doneAt, Host& h) {
    if (realtime) co_await engine::WaitForSecondsRealtime{seconds};
    else co_await engine::WaitForSeconds{seconds};
    *doneAt = h.engine().time().frameCount();
}

class Routines : public ::testing::Test {
protected:
    Host& MakeHost(const std::string& name, bool withJournal = true) {
        Host& h = ctx.scene().CreateObject(name).AddComponent<Host>();
        if (withJournal) h.journal = &journal;
        return h;
    }
    // Declared before the engine: frames still waiting at its end write to them when destroyed.
    Lines journal;
    int ticks = 0, destroyed = 0;
    testing_support::TestContext ctx;
};

TEST_F(Routines, WaitsResumeAtTheirFrameSteps) {
    Host& h = MakeHost("A");
    // The start runs the routine at once up to its first wait, so its first line carries frame 0,
    // before any step.
    engine::StartCoroutine(h, Steps(h));
    ctx.Step(5);
    // dt 1/60: 0.05 s of game time, waited from the end of frame 2, is over in frame 5.
    EXPECT_EQ(journal, (Lines{"0 started", "1 Update", "1 frame", "1 LateUpdate", "1 end of frame", "2 Update",
                              "2 LateUpdate", "2 next end of frame", "3 Update", "3 LateUpdate", "4 Update",
                              "4 LateUpdate", "5 Update", "5 seconds", "5 LateUpdate"}));
}

TEST(RoutineWaits, SecondsFollowTheTimeScaleAndRealtimeIgnoresIt) {
    struct Case {
        float timeScale;
        bool realtime;
        std::optional<std::int64_t> frame;  // frame of resumption within 120 frames of 1/60 s
    };
    // Half a second is 30 frames of 1/60 s. At half speed each frame adds 1/120 s of game time, so
    // it takes 60; at scale 0 game time stands still and the wait never ends. Realtime takes 30 at
    // any scale here.
    const Case cases[] = {
        {1.0f, false, 30}, {0.5f, false, 60}, {0.0f, false, std::nullopt}, {0.0f, true, 30}, {2.0f, true, 30},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case starts again at frame 0 with no routine left over from the
        // case before.
        testing_support::TestContext local;
        Host& h = local.scene().CreateObject("H").AddComponent<Host>();
        local.engine().time().SetTimeScale(c.timeScale);
        std::optional<std::int64_t> doneAt;
        engine::StartCoroutine(h, WaitThenMark(0.5f, c.realtime, &doneAt, h));
        local.Step(120);
        EXPECT_EQ(doneAt, c.frame) << "time scale " << c.timeScale << (c.realtime ? " realtime" : " game time");
    }
}

TEST_F(Routines, StopEndsTheRoutineAndFreesItsFrame) {
    Host& h = MakeHost("A", false);
    engine::RoutineHandle handle = engine::StartCoroutine(h, Ticker(h, &ticks, &destroyed));
    ctx.Step(3);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(ticks, 4);  // the start runs it up to its first wait
    engine::StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(destroyed, 1);
    ctx.Step(3);
    EXPECT_EQ(ticks, 4);
    engine::StopRoutine(handle);  // a second stop, and an empty handle, do nothing
    engine::StopRoutine({});
    EXPECT_EQ(ctx.engine().GetModule<engine::RoutinesModule>().routines().RunningCount(), 0u);
}

TEST(RoutineOwner, DestroyAndDeactivationStopSilentlyButDisablingTheComponentDoesNot) {
    enum class Act { DestroyObject, DestroyComponent, Deactivate, DeactivateParent, Blink, DisableComponent };
    struct Case {
        Act act;
        bool keepsRunning;
        int ticks;  // after 1 + 4 frames; a destroy takes effect at the end of the frame after the call
    };
    // The start and the first frame make 2 ticks. Deactivation stops the routine before frame 2,
    // so it stays at 2; a destroy leaves it frame 2 as well, which makes 3; a disabled component
    // lets all five frames run, 1 + 5 = 6.
    const Case cases[] = {{Act::DestroyObject, false, 3}, {Act::DestroyComponent, false, 3},
                          {Act::Deactivate, false, 2}, {Act::DeactivateParent, false, 2}, {Act::Blink, false, 2},
                          {Act::DisableComponent, true, 6}};
    for (const Case& c : cases) {
        int ticks = 0, destroyed = 0;  // outlive the engine, whose end destroys the routines still running
        testing_support::TestContext local;
        engine::LogCapture log;
        engine::GameObject& parent = local.scene().CreateObject("Parent");
        engine::GameObject& o = local.scene().CreateObject("O", &parent.transform());
        Host& h = o.AddComponent<Host>();
        engine::RoutineHandle handle = engine::StartCoroutine(h, Ticker(h, &ticks, &destroyed));
        local.Step();
        switch (c.act) {
        case Act::DestroyObject: engine::Destroy(o); break;
        case Act::DestroyComponent: engine::Destroy(h); break;
        case Act::Deactivate: o.SetActive(false); break;
        case Act::DeactivateParent: parent.SetActive(false); break;
        // Off and on again before the routines run: still a deactivation.
        case Act::Blink: o.SetActive(false); o.SetActive(true); break;
        case Act::DisableComponent: h.SetEnabled(false); break;
        }
        local.Step(2);
        // Coming back does not bring a stopped routine back.
        if (c.act == Act::Deactivate) o.SetActive(true);
        if (c.act == Act::DeactivateParent) parent.SetActive(true);
        local.Step(2);
        EXPECT_EQ(ticks, c.ticks) << static_cast<int>(c.act);
        EXPECT_EQ(handle.IsRunning(), c.keepsRunning) << static_cast<int>(c.act);
        // Exactly one destruction: the frame is freed when the routine stops, not left until the
        // engine ends.
        EXPECT_EQ(destroyed, c.keepsRunning ? 0 : 1) << static_cast<int>(c.act);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << static_cast<int>(c.act);
    }
}

// Throws either inside StartCoroutine itself or on the first resumption, so that both ways into a
// routine's body are covered.
Routine Fails(Host& h, bool atOnce) {
    if (!atOnce) co_await engine::WaitForFrame{};
    h.Note("before");
    throw engine::EngineError("boom");
}

TEST_F(Routines, AFailureIsLoggedWithTheComponentAndObjectAndEndsOnlyThatRoutine) {
    engine::LogCapture log;
    Host& a = MakeHost("Alpha", false);
    // This routine shares the component with the failing ones, to show that a failure stops
    // neither the component nor its other routines.
    engine::StartCoroutine(a, Ticker(a, &ticks, &destroyed));
    engine::RoutineHandle atOnce, later;
    // An exception in the first run does not reach the caller; the handle that comes back is
    // simply no longer running.
    ASSERT_NO_THROW(atOnce = engine::StartCoroutine(a, Fails(a, true)));
    later = engine::StartCoroutine(a, Fails(a, false));
    EXPECT_FALSE(atOnce.IsRunning());
    EXPECT_TRUE(later.IsRunning());
    ctx.Step(3);
    EXPECT_FALSE(later.IsRunning());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("Host on 'Alpha' failed in routine: boom", engine::LogLevel::Error))
        << (log.Entries().empty() ? "" : log.Entries().front().text);
    EXPECT_EQ(ticks, 4);  // the neighbour went on
}

// The name is taken by value because a coroutine copies its parameters into its frame. A reference
// would dangle after the first wait, once the temporary string made from the caller's literal is
// gone.
Routine Child(Host& h, std::string name, int frames) {
    h.Note(name + " begins");
    for (int i = 0; i < frames; ++i) co_await engine::WaitForFrame{};
    h.Note(name + " ends");
}

// Awaits a routine that it starts itself, then one already running elsewhere through its handle,
// then one that ends without waiting.
Routine Parent(Host& h, engine::RoutineHandle other) {
    co_await Child(h, "child", 2);  // started on the same component, then awaited
    h.Note("after child");
    co_await other;
    h.Note("after other");
    co_await Child(h, "instant", 0);  // ends within its start: no wait at all
    h.Note("after instant");
}

TEST_F(Routines, AwaitingAnotherRoutineResumesWhenItEnds) {
    Host& h = MakeHost("A");
    Host& elsewhere = MakeHost("B", false);
    // This host has no journal, so the lines of the other routine are absent below. It waits four
    // frames and ends in frame 4, and the parent goes on within that same frame.
    engine::RoutineHandle other = engine::StartCoroutine(elsewhere, Child(elsewhere, "other", 4));
    engine::RoutineHandle parent = engine::StartCoroutine(h, Parent(h, other));
    ctx.Step(6);
    EXPECT_EQ(journal, (Lines{"0 child begins", "1 Update", "1 LateUpdate", "2 Update", "2 child ends",
                              "2 after child", "2 LateUpdate", "3 Update", "3 LateUpdate", "4 Update", "4 after other",
                              "4 instant begins", "4 instant ends", "4 after instant", "4 LateUpdate", "5 Update",
                              "5 LateUpdate", "6 Update", "6 LateUpdate"}));
    EXPECT_FALSE(parent.IsRunning());
}

TEST_F(Routines, AWaiterGoesOnWhenTheAwaitedRoutineIsStoppedWithItsObject) {
    Host& h = MakeHost("A");
    Host& doomed = MakeHost("Doomed", false);
    engine::RoutineHandle endless = engine::StartCoroutine(doomed, Ticker(doomed, &ticks, &destroyed));
    engine::RoutineHandle waiter = engine::StartCoroutine(h, Parent(h, endless));
    // The child takes two frames, so by frame 3 the waiter has moved on to the endless routine.
    ctx.Step(3);
    EXPECT_TRUE(waiter.IsRunning());
    engine::Destroy(doomed.gameObject());
    ctx.Step(2);
    EXPECT_FALSE(waiter.IsRunning());
    // The destroy takes effect at the end of frame 4, so the waiter goes on in frame 5. Being
    // stopped counts as an end for whoever awaits the routine.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "5 after other"), journal.end());
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    Host& h = MakeHost("A", false);
    h.gameObject().SetActive(false);
    // Calling Ticker only creates the routine; its body waits for StartCoroutine, which throws
    // before running any of it.
    EXPECT_THROW(engine::StartCoroutine(h, Ticker(h, &ticks, &destroyed)), engine::InvalidOperation);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(destroyed, 0);  // never ran: nothing was constructed in it
}

TEST(RoutinesShutdown, WaitingFramesAreDestroyedWithoutResuming) {
    int ticks = 0, destroyed = 0;
    // Kept outside the engine's scope so that it can still be asked after the engine is gone.
    engine::RoutineHandle handle;
    {
        testing_support::TestContext ctx;
        Host& h = ctx.scene().CreateObject("A").AddComponent<Host>();
        handle = engine::StartCoroutine(h, Ticker(h, &ticks, &destroyed));
        ctx.Step(2);
    }
    // One tick from the start and two from the steps; a third resumption during shutdown would
    // make it 4.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(handle.IsRunning());
}

} // namespace routine_tests
