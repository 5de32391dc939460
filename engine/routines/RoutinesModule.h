#pragma once
// RoutinesModule: drives routines and main-thread task continuations from the frame loop.
#include "engine/core/EngineModule.h"
#include "engine/routines/MainThreadDispatcher.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

/// Resumes routines at frame step 6 (after every Update), then runs the task continuations
/// whose real-time delay has elapsed; resumes end-of-frame waits at step 9. At shutdown every
/// waiting routine and task is destroyed without being resumed. One per engine.
class RoutinesModule : public EngineModule {
public:
    RoutinesModule() = default;
    ~RoutinesModule() override;

    /// The routines of this engine.
    RoutineScheduler& routines() { return routines_; }
    /// The queue of task continuations that run on the main thread.
    MainThreadDispatcher& dispatcher() { return dispatcher_; }

    void AfterUpdate(Engine& engine) override;
    void EndOfFrame(Engine& engine) override;
    void Shutdown(Engine& engine) override;

private:
    RoutineScheduler routines_;
    MainThreadDispatcher dispatcher_;
};

} // namespace engine
