#include "engine/routines/Task.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/routines/RoutinesModule.h"

namespace engine {
namespace {

MainThreadDispatcher* CurrentDispatcher() {
    Engine* engine = Engine::TryCurrent();
    RoutinesModule* module = engine ? engine->FindModule<RoutinesModule>() : nullptr;
    return module ? &module->dispatcher() : nullptr;
}

// Only called with a dispatcher, so with a live engine.
MainThreadDispatcher::TimePoint Now() { return Engine::Current().time().realtimeSinceStartup(); }

const std::string NO_MESSAGE;

} // namespace

Delay::Delay(std::chrono::milliseconds duration) : duration_(duration) {
    if (duration.count() < 0) throw ArgumentOutOfRange("duration", "a delay cannot be negative");
}

bool Task::IsCompleted() const { return !state_ || state_->status != detail::TaskState::Status::Running; }

bool Task::IsFaulted() const { return state_ && state_->status == detail::TaskState::Status::Faulted; }

bool Task::IsCanceled() const { return state_ && state_->status == detail::TaskState::Status::Canceled; }

const std::string& Task::Message() const { return state_ ? state_->message : NO_MESSAGE; }

std::exception_ptr Task::Exception() const { return state_ ? state_->error : nullptr; }

bool Task::TaskAwaiter::await_ready() const noexcept {
    return !awaited || awaited->status != detail::TaskState::Status::Running;
}

void Task::TaskAwaiter::await_suspend(Handle waiting) { awaited->continuations.push_back(waiting); }

void Task::TaskAwaiter::await_resume() const {
    if (!awaited) return;
    if (awaited->status == detail::TaskState::Status::Faulted) {
        self->rethrown = awaited->error;
        std::rethrow_exception(awaited->error);
    }
    if (awaited->status == detail::TaskState::Status::Canceled) throw EngineError("The awaited task was canceled");
}

void Task::DelayAwaiter::await_suspend(Handle waiting) const {
    MainThreadDispatcher* dispatcher = CurrentDispatcher();
    if (!dispatcher) throw InvalidOperation("Delay needs a running engine with a RoutinesModule");
    if (!dispatcher->Post(waiting, Now() + std::chrono::duration<double>(duration).count()))
        throw InvalidOperation("Delay: the engine is shutting down");
}

#if ENGINE_SYMMETRIC_TRANSFER
std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle finished) noexcept {
#else
void Task::FinalAwaiter::await_suspend(Handle finished) noexcept {
#endif
    // The state outlives the frame: the Task objects and the awaiters still read it.
    std::shared_ptr<detail::TaskState> state = finished.promise().state;
    std::vector<Handle> waiting = std::move(state->continuations);
    state->continuations.clear();
    finished.destroy();
    std::coroutine_handle<> next = std::noop_coroutine();
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        if (!waiting[i].promise().OwnersAlive()) {
            waiting[i].destroy();
        } else if (ENGINE_SYMMETRIC_TRANSFER && i + 1 == waiting.size()) {
            next = waiting[i];  // the last one by symmetric transfer: chains of awaits do not pile up the stack
        } else {
            waiting[i].resume();
        }
    }
#if ENGINE_SYMMETRIC_TRANSFER
    return next;
#else
    (void)next;
#endif
}

Task::promise_type::promise_type() : state(std::make_shared<detail::TaskState>()) {}

Task::promise_type::~promise_type() {
    if (state->status != detail::TaskState::Status::Running) return;
    // Destroyed while waiting: the task is canceled. Its awaiters learn it at their next
    // dispatch; at shutdown (no dispatcher takes them) they are destroyed as well.
    state->status = detail::TaskState::Status::Canceled;
    std::vector<Handle> waiting = std::move(state->continuations);
    state->continuations.clear();
    MainThreadDispatcher* dispatcher = CurrentDispatcher();
    for (Handle h : waiting)
        if (!dispatcher || !dispatcher->Post(h, Now())) h.destroy();
}

void Task::promise_type::return_void() noexcept { state->status = detail::TaskState::Status::Succeeded; }

void Task::promise_type::unhandled_exception() noexcept {
    std::exception_ptr error = std::current_exception();
    state->status = detail::TaskState::Status::Faulted;
    state->error = error;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        state->message = e.what();
    } catch (...) {
        state->message = "unknown error";
    }
    // A failure passed on from an awaited task was logged where it began.
    if (error != rethrown) Log::Error("Task failed: {}", state->message);
}

bool Task::promise_type::OwnersAlive() const {
    for (const auto& owner : owners)
        if (!owner) return false;
    return true;
}

void detail::ResumeTask(Task::Handle frame) {
    if (frame.promise().OwnersAlive()) frame.resume();
    else frame.destroy();
}

} // namespace engine
