#pragma once
// Routine: a frame-stepped coroutine owned by a component.
//
//   engine::Routine Blink(int times) {
//       for (int i = 0; i < times; ++i) {
//           Toggle();
//           co_await engine::WaitForSeconds{0.25f};   // game time: stands still while paused
//       }
//       co_await engine::WaitForFrame{};                // the next frame's routine step
//       co_await engine::WaitForEndOfFrame{};           // this frame's end, before destroys
//       co_await FadeOut();                             // another Routine: runs on the same component, awaited
//   }
//   engine::RoutineHandle h = engine::StartCoroutine(*this, Blink(3));   // see Routines.h
//
// A routine runs synchronously up to its first wait when started, then resumes at the frame
// steps its waits name. It ends silently when its component is destroyed or its object
// deactivated; an exception inside it is logged with the component and object, and ends it.
// Take parameters by value (or as references to things that outlive the routine): the frame
// keeps references, not copies, and a temporary argument is gone after the first wait.
#include "engine/routines/Coroutine.h"
#include <cstdint>
#include <exception>

namespace engine {

class RoutineScheduler;

/// Resume at the next frame's routine step (frame step 6, after every Update).
struct WaitForFrame {};
/// Resume once `seconds` of game time have passed (scaled by the time scale, so never while it
/// is 0); checked at the routine step, and never before the next frame (0 or less: one frame).
struct WaitForSeconds {
    float seconds = 0;
};
/// As WaitForSeconds, in real frame time: unaffected by the time scale or a pause.
struct WaitForSecondsRealtime {
    float seconds = 0;
};
/// Resume at the end of the current frame (frame step 9), before destroyed objects are removed.
/// Awaited during that end-of-frame step itself, it resumes at the next frame's end.
struct WaitForEndOfFrame {};

/// A handle to a started routine. Empty by default; stays safe to use after the routine ended
/// (it then reads as not running), even across engines. Awaiting it inside a routine waits
/// until that routine ends (finishes, fails or is stopped).
class RoutineHandle {
public:
    RoutineHandle() = default;
    /// True while the routine has not finished, failed or been stopped.
    bool IsRunning() const;
    /// True for a handle that was returned by a start (running or not).
    explicit operator bool() const { return id_ != 0; }
    /// A number unique to this routine in the process (0 for an empty handle).
    std::uint64_t Id() const { return id_; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

/// What a suspended routine waits for; kept in its promise so that waiting allocates nothing.
struct RoutineWait {
    enum class Kind : std::uint8_t { None, Frame, Seconds, SecondsRealtime, EndOfFrame, Routine };
    Kind kind = Kind::None;
    std::int64_t frame = 0;   // the first frame in which it may resume
    double remaining = 0;     // seconds still to wait (Seconds, SecondsRealtime)
    std::uint64_t target = 0; // the awaited routine (Routine)
};

/// The coroutine type of a routine. Move-only; owns its frame until started, after which the
/// engine's routine scheduler owns it. A routine that is never started is destroyed unrun.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// Resumes the routine only where the scheduler says; waits are the four Wait types, a
    /// RoutineHandle, or another Routine (started on the same component, then awaited).
    struct promise_type {
        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForFrame) noexcept;
        std::suspend_always await_transform(WaitForSeconds wait) noexcept;
        std::suspend_always await_transform(WaitForSecondsRealtime wait) noexcept;
        std::suspend_always await_transform(WaitForEndOfFrame) noexcept;

        /// The awaiter for another routine: ready at once when it is no longer running.
        struct RoutineAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        RoutineAwaiter await_transform(RoutineHandle other) noexcept;
        /// Starts `child` on this routine's component and waits for it.
        RoutineAwaiter await_transform(Routine child);

        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;  // the owner of this frame, set when started
        std::uint64_t id = 0;
        std::exception_ptr error;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// True when it holds an unstarted frame.
    explicit operator bool() const { return static_cast<bool>(handle_); }
    /// Gives up the frame to the caller (the scheduler).
    Handle Release() noexcept {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

} // namespace engine
