#pragma once
// MainThreadDispatcher: the queue of task continuations that wait for a real-time moment.
#include "engine/routines/Task.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Holds suspended tasks until their due time and resumes them on the main thread when the
/// frame loop dispatches (the RoutinesModule, frame step 6). Owns what it holds: closing it
/// destroys the waiting frames without resuming them.
///
/// Times are seconds on the engine's real-time clock (Time::realtimeSinceStartup): the wall clock
/// as the frames measured it in a window, the run's own frame times in a headless run or a replay,
/// so that a real-time wait takes the same frames every time the run is repeated.
class MainThreadDispatcher {
public:
    using TimePoint = double;

    MainThreadDispatcher() = default;
    ~MainThreadDispatcher() { DestroyPending(); }
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    /// Queues `continuation` to resume at the first dispatch at or after `due`. False (and
    /// nothing queued) once the dispatcher is closed.
    bool Post(Task::Handle continuation, TimePoint due);
    /// Resumes every queued continuation that is due at `now`, earliest due first, then in
    /// posting order. What they post meanwhile waits for a later dispatch. A continuation
    /// whose bound component is gone is destroyed instead of resumed.
    void Dispatch(TimePoint now);
    /// Number of continuations waiting.
    std::size_t PendingCount() const { return pending_.size(); }
    /// Closes the dispatcher (shutdown): destroys every waiting frame without resuming it, and
    /// refuses later posts.
    void DestroyPending();

private:
    struct Pending {
        TimePoint due;
        std::uint64_t order;
        Task::Handle continuation;
    };
    std::vector<Pending> pending_;
    std::vector<Pending> ready_;  // kept between dispatches so that a dispatch allocates nothing
    std::uint64_t nextOrder_ = 0;
    bool closed_ = false;
};

} // namespace engine
