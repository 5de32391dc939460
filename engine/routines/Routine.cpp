/*
 * Turns what a routine co_awaits into a RoutineWait in its promise, which the scheduler reads
 * later to decide when to resume the frame. The awaits rely on the scheduler pointer and id that
 * Start writes into the promise before the first resume. A Routine owns its frame only until
 * Release, so destroying the emptied object leaves a started frame alone.
 */
#include "engine/routines/Routine.h"

#include "engine/core/Engine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/RoutinesModule.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
    if (!id_) return false;
    Engine* engine = Engine::TryCurrent();
    RoutinesModule* module = engine ? engine->FindModule<RoutinesModule>() : nullptr;
    return module && module->routines().IsRunning(*this);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace {
// Runs as part of the co_await expression, before the coroutine suspends, so the wait is complete
// when control returns to the scheduler.
std::suspend_always Place(Routine::promise_type& p, RoutineWait::Kind kind, double seconds = 0) {
    p.wait = {};
    p.wait.kind = kind;
    p.wait.remaining = seconds > 0 ? seconds : 0;  // NaN and negative times wait one frame
    p.scheduler->PlaceWait(p.wait);
    return {};
}
} // namespace

std::suspend_always Routine::promise_type::await_transform(WaitForFrame) noexcept {
    return Place(*this, RoutineWait::Kind::Frame);
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) noexcept {
    return Place(*this, RoutineWait::Kind::Seconds, w.seconds);
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) noexcept {
    return Place(*this, RoutineWait::Kind::SecondsRealtime, w.seconds);
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) noexcept {
    return Place(*this, RoutineWait::Kind::EndOfFrame);
}

Routine::promise_type::RoutineAwaiter Routine::promise_type::await_transform(RoutineHandle other) noexcept {
    wait = {};
    // An ended routine would never wake its waiter and one awaiting itself could never end, so
    // both carry on without suspending.
    if (!scheduler->IsRunning(other) || other.Id() == id) return {true};
    wait.kind = RoutineWait::Kind::Routine;
    wait.target = other.Id();
    return {false};
}

// The child runs up to its first wait inside StartChild; if it ends there, the parent goes on
// without suspending.
Routine::promise_type::RoutineAwaiter Routine::promise_type::await_transform(Routine child) {
    RoutineHandle started = scheduler->StartChild(id, std::move(child));
    return await_transform(started);
}

} // namespace engine
