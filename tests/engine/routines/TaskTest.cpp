/*
 * Checks when a Task coroutine runs, fails and is dropped. Calling one runs its body at once up to
 * the first await that has to wait; the engine's frame steps then resume it after the delay,
 * between Update and LateUpdate. A failure is kept in the task and thrown again in whoever awaits
 * it, while a task whose component or engine goes away is canceled. The small coroutines write to
 * lines and counters owned by the tests, which have to outlive the frames that refer to them.
 */
#include "engine/routines/Task.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/routines/RoutinesModule.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace task_tests {

using engine::Delay;
using engine::Task;
using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

// Knows where in the frame it is, so a continuation can tell which step ran it.
class Host : public engine::Component {
public:
    // Update and LateUpdate bracket the dispatch of due tasks, so a task resumed there reads
    // "after Update".
    std::string phase = "between frames";
    Lines* journal = nullptr;
    void Update() override { phase = "after Update"; }
    void LateUpdate() override { phase = "between frames"; }

    // Bound to this component: it must never resume once the component is gone.
    Task WaitThenNote(std::chrono::milliseconds wait) {
        co_await Delay(wait);
        journal->push_back("bound task resumed");
    }
};

// The destructor runs when the coroutine holding the guard ends or when its suspended frame is
// destroyed, so the count shows frames being freed even if nothing resumes.
struct FrameGuard {
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

Task Steps(Lines& out, std::chrono::milliseconds wait) {
    out.push_back("before");
    co_await Delay(wait);
    out.push_back("after");
}

Task AwaitBoth(Lines& out) {
    co_await Steps(out, 0ms);
    Task done = Steps(out, 0ms);
    co_await done;  // already completed: no suspension
    out.push_back("both done");
}

TEST(Tasks, ZeroDelayAndCompletedAwaitsContinueSynchronously) {
    Lines out;
    Task t = AwaitBoth(out);  // no engine needed: nothing waits
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_FALSE(t.IsFaulted());
    EXPECT_EQ(out, (Lines{"before", "after", "before", "after", "both done"}));
    EXPECT_TRUE(Task{}.IsCompleted());
}

struct Probe {
    double started = 0, resumed = 0;  // on the engine's real-time clock
    std::thread::id thread;
    std::string phase;
    bool done = false;
};

Task Sleeper(Probe& p, Host& host, std::chrono::milliseconds wait) {
    p.started = host.engine().time().realtimeSinceStartup();
    co_await Delay(wait);
    p.resumed = host.engine().time().realtimeSinceStartup();
    p.thread = std::this_thread::get_id();
    p.phase = host.phase;
    p.done = true;
}

class TasksInEngine : public ::testing::Test {
protected:
    // Stepping 60 Hz frames until `done`; false after two seconds of them.
    template <class F> bool StepUntil(F done) {
        // The condition is tested after a step, so at least one frame runs even if it already
        // holds.
        for (int frame = 0; frame < 120; ++frame) {
            ctx.Step();
            if (done()) return true;
        }
        return false;
    }
    Host& MakeHost(const std::string& name) {
        Host& h = ctx.scene().CreateObject(name).AddComponent<Host>();
        h.journal = &journal;
        return h;
    }
    // Declared before the engine: task frames destroyed at its end may still touch them.
    Lines journal;
    Probe probe;
    int destroyed = 0;
    testing_support::TestContext ctx;
};

TEST_F(TasksInEngine, ARealTimeDelayResumesOnTheMainThreadAtADispatchAfterItElapsed) {
    Host& host = MakeHost("Host");
    ctx.engine().time().SetTimeScale(0);  // a paused game does not hold real-time waits
    Task t = Sleeper(probe, host, 40ms);
    EXPECT_FALSE(t.IsCompleted());
    ctx.Step(2);  // 33 ms: not yet
    EXPECT_FALSE(t.IsCompleted());
    ctx.Step();   // 50 ms: due, resumed in this frame's dispatch
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_TRUE(probe.done);
    // The clock moves by whole frames, so a 40 ms wait takes three of them, 50 ms. 1/60 is taken
    // in float before widening because the double value differs in digits that EXPECT_DOUBLE_EQ
    // compares.
    EXPECT_DOUBLE_EQ(probe.resumed - probe.started, 3 * double(1.0f / 60.0f));
    EXPECT_EQ(probe.thread, std::this_thread::get_id());
    EXPECT_EQ(probe.phase, "after Update");  // frame step 6
}

Task Breaks(bool afterWait) {
    // Without the wait the throw happens during the call itself, yet the caller still gets a Task
    // that holds the failure.
    if (afterWait) co_await Delay(5ms);
    throw engine::EngineError("inner broke");
}

Task Catches(Task inner, std::string& caught) {
    try {
        co_await inner;
    } catch (const engine::EngineError& e) {
        caught = e.what();
    }
}

// The exception leaves this body uncaught, so the awaiting task faults with the same message.
Task LetsThrough(Task inner) { co_await inner; }

TEST_F(TasksInEngine, AwaitingAFaultedTaskRethrowsItsFailureAtTheAwait) {
    for (bool afterWait : {false, true}) {
        engine::LogCapture log;
        Task inner = Breaks(afterWait);
        std::string caught;
        Task catcher = Catches(inner, caught);
        // Both awaiters hold copies of one task, so a single failure must reach each of them.
        Task passer = LetsThrough(inner);
        ASSERT_TRUE(StepUntil([&] { return passer.IsCompleted() && catcher.IsCompleted(); })) << afterWait;
        EXPECT_TRUE(inner.IsFaulted());
        EXPECT_EQ(inner.Message(), "inner broke");
        EXPECT_EQ(caught, "inner broke");
        EXPECT_FALSE(catcher.IsFaulted());
        EXPECT_TRUE(passer.IsFaulted());
        EXPECT_EQ(passer.Message(), "inner broke");
        // One failure, one line: passing it through an await does not report it again.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << afterWait;
        EXPECT_TRUE(log.Contains("Task failed: inner broke", engine::LogLevel::Error));
    }
}

Task Awaits(Task other, Lines& out) {
    try {
        co_await other;
        out.push_back("resumed normally");
    } catch (const engine::EngineError& e) {
        out.push_back(e.what());
        // Rethrowing makes this task fault too, so a test can check both the line and the state.
        throw;
    }
}

TEST_F(TasksInEngine, ATaskBoundToADestroyedComponentIsDroppedAndItsAwaiterToldSo) {
    engine::LogCapture log;
    Host& host = MakeHost("Host");
    Task bound = host.WaitThenNote(100ms);
    Task awaiting = Awaits(bound, journal);
    ctx.Step();
    // One frame is about 17 ms, so the 100 ms delay is still pending when its component goes.
    engine::DestroyImmediate(host.gameObject());
    ASSERT_TRUE(StepUntil([&] { return awaiting.IsCompleted(); }));
    EXPECT_TRUE(bound.IsCanceled());
    EXPECT_TRUE(awaiting.IsFaulted());
    EXPECT_EQ(journal, (Lines{"The awaited task was canceled"}));  // never "bound task resumed"
    // The dropped delay must not stay queued in the dispatcher.
    EXPECT_EQ(ctx.engine().GetModule<engine::RoutinesModule>().dispatcher().PendingCount(), 0u);
}

Task Guarded(int& destroyed, Lines& out, std::chrono::milliseconds wait) {
    FrameGuard guard{&destroyed};
    co_await Delay(wait);
    out.push_back("resumed");
}

Task GuardedAwait(int& destroyed, Task other, Lines& out) {
    FrameGuard guard{&destroyed};
    co_await other;
    out.push_back("resumed");
}

TEST(TasksAtShutdown, WaitingTasksAreDestroyedWithoutBeingResumed) {
    int destroyed = 0;
    Lines out;
    // Declared outside the block so that their state can be read after the engine is gone.
    Task waiting, awaiting;
    engine::LogCapture log;
    {
        testing_support::TestContext ctx;
        waiting = Guarded(destroyed, out, 10s);
        awaiting = GuardedAwait(destroyed, waiting, out);
        ctx.Step(2);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(waiting.IsCanceled());
    // At shutdown the awaiter is canceled as well; with the engine still running it is resumed
    // with an error and faults instead.
    EXPECT_TRUE(awaiting.IsCanceled());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(TasksWithoutEngine, ANegativeDelayOrNoEngineFaultsTheTask) {
    engine::LogCapture log;
    Lines out;
    // Each call runs as far as its Delay, which fails there, so "before" is written twice and
    // "after" not at all. A zero delay, by contrast, needs no engine.
    Task negative = Steps(out, -1ms);
    Task noEngine = Steps(out, 5ms);
    EXPECT_TRUE(negative.IsFaulted());
    EXPECT_NE(negative.Message().find("negative"), std::string::npos) << negative.Message();
    EXPECT_TRUE(noEngine.IsFaulted());
    EXPECT_NE(noEngine.Message().find("RoutinesModule"), std::string::npos) << noEngine.Message();
    EXPECT_EQ(out, (Lines{"before", "before"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

} // namespace task_tests
