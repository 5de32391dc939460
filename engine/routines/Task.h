#pragma once
// Task: an asynchronous operation on the main thread, written as a C++20 coroutine, and Delay,
// its wait on real time.
//
// A Task starts eagerly: calling the function runs its body at once, synchronously, up to its
// first real wait; the caller gets a Task back and may await it or drop it (the work goes on).
//
//   engine::Task GameStateManager::ProcessQueue() {      // started by a frame step, not awaited
//       isActionRunning = true;
//       while (!actionQueue.empty()) {
//           ...
//           co_await action->Execute(config, *this, oldState);   // waits until that task completes
//           actionQueue.erase(actionQueue.begin());
//       }
//       isActionRunning = false;
//   }
//   engine::Task GameStateExitAction::Execute(GameStateConfig config, GameStateManager& manager, GameState oldState) {
//       manager.onExitStart(targetState, oldState);
//       co_await engine::Delay(std::chrono::milliseconds(ms));  // real time; 0 ms continues at once
//       manager.onExit(targetState, oldState);
//   }
//
// Waiting:
// - `co_await Delay(ms)` suspends for `ms` of real time, on the engine's real-time clock
//   (Time::realtimeSinceStartup: the time scale and a pause do not touch it; a headless run or a
//   replay counts it in its own frame times, so the wait takes the same frames every run). The continuation runs on the main thread at the engine's next
//   dispatch after the delay has elapsed (the RoutinesModule's dispatcher, frame step 6), never
//   before. `Delay(0ms)` does not suspend: the body goes on synchronously. A negative delay is
//   ArgumentOutOfRange. Needs a live engine with a RoutinesModule (InvalidOperation otherwise).
// - `co_await other` waits until another Task completes; an already completed task does not
//   suspend. When `other` completes, the awaiting task resumes at once, inside that completion.
//
// Failures: an exception that leaves a task's body is logged ("Task failed: ...") and the task
// completes as faulted (IsFaulted(), Message()). A task awaiting it gets the same exception
// rethrown at its co_await; if that one lets it through too, it faults with it without a second
// log line.
//
// Lifetime: a task whose parameters include a component (the object of a member function of a
// component counts, as does a `Component&` or `Component*` parameter) is bound to those
// components: when one of them is destroyed while the task waits, the task is dropped without
// being resumed (canceled, silently), so a task never touches a dead component. A task
// awaiting a canceled task resumes with EngineError at its co_await. At engine shutdown every
// waiting task is destroyed without being resumed. Everything else a task uses across a wait
// must outlive the wait (a plain object owned by a component: bind the task to the component).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <chrono>
#include "engine/routines/Coroutine.h"
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {
struct TaskState;
}

/// A real-time wait for a Task: `co_await Delay(std::chrono::milliseconds(250))`.
class Delay {
public:
    /// ArgumentOutOfRange when `duration` is negative.
    explicit Delay(std::chrono::milliseconds duration);
    std::chrono::milliseconds duration() const { return duration_; }

private:
    std::chrono::milliseconds duration_;
};

/// The result of a task coroutine: a shared view of its progress. Copyable; dropping it does
/// not stop the task. A default-constructed Task is already completed.
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;

    /// True once the body ended: finished, faulted or canceled.
    bool IsCompleted() const;
    /// True when an exception left the body.
    bool IsFaulted() const;
    /// True when the task was dropped while waiting (a bound component died, or shutdown).
    bool IsCanceled() const;
    /// The failure's message when faulted, else empty.
    const std::string& Message() const;
    /// The failure when faulted, else null.
    std::exception_ptr Exception() const;

    /// Waits for another task; rethrows its failure when it faulted.
    struct TaskAwaiter {
        std::shared_ptr<detail::TaskState> awaited;
        promise_type* self;
        bool await_ready() const noexcept;
        void await_suspend(Handle waiting);
        void await_resume() const;
    };
    /// Suspends for a real-time delay (or not at all for 0 ms).
    struct DelayAwaiter {
        std::chrono::milliseconds duration;
        bool await_ready() const noexcept { return duration.count() == 0; }
        void await_suspend(Handle waiting) const;
        void await_resume() const noexcept {}
    };
    /// Ends the frame and resumes the tasks that await this one.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
#if ENGINE_SYMMETRIC_TRANSFER
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
#else
        void await_suspend(Handle finished) noexcept;
#endif
        void await_resume() const noexcept {}
    };

    /// The coroutine promise. Its constructor sees the coroutine's parameters and keeps handles
    /// to the components among them (see Lifetime above).
    struct promise_type {
        promise_type();
        template <class... Args> explicit promise_type(Args&... args) : promise_type() { (Bind(args), ...); }
        ~promise_type();

        Task get_return_object() { return Task(state); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept;
        void unhandled_exception() noexcept;

        TaskAwaiter await_transform(Task other) noexcept { return {std::move(other.state_), this}; }
        DelayAwaiter await_transform(Delay delay) const noexcept { return {delay.duration()}; }

        /// False when a component the task is bound to has been destroyed.
        bool OwnersAlive() const;

        std::shared_ptr<detail::TaskState> state;
        std::vector<Ref<Component>> owners;
        std::exception_ptr rethrown;  // an awaited task's failure passing through a co_await

    private:
        template <class A> void Bind(A& arg) {
            using T = std::remove_cv_t<A>;
            if constexpr (std::is_base_of_v<Component, T>) {
                owners.emplace_back(const_cast<T*>(&arg));
            } else if constexpr (std::is_pointer_v<T>) {
                using P = std::remove_cv_t<std::remove_pointer_t<T>>;
                if constexpr (std::is_base_of_v<Component, P>)
                    if (arg) owners.emplace_back(const_cast<P*>(arg));
            }
        }
    };

private:
    explicit Task(std::shared_ptr<detail::TaskState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::TaskState> state_;
};

namespace detail {

/// The shared progress of one task (internal to the task machinery).
struct TaskState {
    enum class Status { Running, Succeeded, Faulted, Canceled };
    Status status = Status::Running;
    std::exception_ptr error;
    std::string message;
    std::vector<Task::Handle> continuations;  // tasks suspended on this one
};

/// Resumes a suspended task frame, or destroys it when a component it is bound to is gone.
void ResumeTask(Task::Handle frame);

} // namespace detail

} // namespace engine
