/*
 * Keeps started routines in a list sorted by id and drives them by index. Start takes over a frame
 * and runs it to its first wait; the two per-frame passes then resume entries whose wait is due,
 * and Resume passes those that ended to Finish, which destroys the frame and wakes the routines
 * awaiting it. Since resumed code can start or stop other routines, Finish only empties an entry,
 * and Compact removes it once depth_ is back at 0, so indices held further up the stack stay
 * valid.
 */
#include "engine/routines/RoutineScheduler.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

// Ids are unique in the process, so a handle from an earlier engine never names a new routine.
std::uint64_t nextRoutineId = 1;

// Seconds waits end when what remains is below this: summed frame times carry rounding.
constexpr double SECONDS_TOLERANCE = 1e-6;

std::string What(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine) throw ArgumentNull("routine");
    if (clearing_) throw InvalidOperation("routines cannot start while the engine shuts down");
    if (!owner.gameObject().activeInHierarchy())
        throw InvalidOperation("Routine couldn't be started because the game object '" + owner.gameObject().name() +
                               "' is inactive");
    engine_ = &owner.engine();
    Entry e;
    e.id = nextRoutineId++;
    e.frame = routine.Release();
    e.owner = &owner;
    e.deactivations = owner.gameObject().deactivationCount();
    e.type = &owner.Type();
    e.frame.promise().scheduler = this;
    e.frame.promise().id = e.id;
    RoutineHandle handle(e.id);
    // Listed before its first resume, because that run may already need the entry: StartChild
    // finds the parent by id. The routine can also end in that run, so the returned handle may
    // already read as not running.
    entries_.push_back(e);
    Resume(entries_.size() - 1);
    if (depth_ == 0) Compact();
    return handle;
}

RoutineHandle RoutineScheduler::StartChild(std::uint64_t parentId, Routine child) {
    Entry* parent = Find(parentId);
    Component* owner = parent ? parent->owner.Get() : nullptr;
    if (!owner) throw InvalidOperation("a routine's owner is gone");
    return Start(*owner, std::move(child));
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    std::size_t i = IndexOf(handle.Id());
    if (i == entries_.size() || clearing_) return;
    Entry& e = entries_[i];
    // A coroutine may only be destroyed while suspended, so a running one is just marked;
    // IsRunning reports false from then on.
    if (e.running) {
        e.stopRequested = true;  // its own resume ends it once it suspends
        return;
    }
    Finish(i);
    if (depth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (clearing_) return;
    ++depth_;
    // The size is read afresh each time, so routines that woken waiters start on this owner during
    // the loop are stopped too.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.frame || e.owner.Get() != &owner) continue;
        if (e.running) e.stopRequested = true;
        else Finish(i);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = Find(handle.Id());
    return e && !e->stopRequested;
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return e.frame && !e.stopRequested; }));
}

// Placed in frame 10, a frame or seconds wait gets 11. An end-of-frame wait gets 10, or 11 when
// placed during the end-of-frame pass itself.
void RoutineScheduler::PlaceWait(RoutineWait& wait) const {
    std::int64_t frame = engine_ ? engine_->time().frameCount() : 0;
    if (wait.kind == RoutineWait::Kind::EndOfFrame) wait.frame = inEndOfFrame_ ? frame + 1 : frame;
    else wait.frame = frame + 1;
}

void RoutineScheduler::ResumeFrameWaits(Engine& engine) {
    engine_ = &engine;
    const Time& time = engine.time();
    const std::int64_t frame = time.frameCount();
    ++depth_;
    // Routines started during the pass wait at least for the next frame: the snapshot skips them.
    for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
        Entry& e = entries_[i];
        if (!e.frame || e.running) continue;
        if (!OwnerLive(e)) {
            Finish(i);
            continue;
        }
        RoutineWait& w = e.frame.promise().wait;
        // Also skips a routine that was woken earlier in this pass by the end of the one it
        // awaited and has since placed a new wait.
        if (w.frame > frame) continue;
        switch (w.kind) {
        case RoutineWait::Kind::Frame:
            Resume(i);
            break;
        case RoutineWait::Kind::Seconds:
        case RoutineWait::Kind::SecondsRealtime:
            // Counting starts in the frame after the wait was placed. With 0.25 s to wait and
            // frames of 0.1 s, 0.15, 0.05 and then -0.05 remain, so the third pass resumes it.
            w.remaining -= w.kind == RoutineWait::Kind::Seconds ? time.deltaTime() : time.unscaledDeltaTime();
            if (w.remaining <= SECONDS_TOLERANCE) Resume(i);
            break;
        // End-of-frame waits belong to the other pass, and waits on a routine end through
        // ResumeWaitersOf.
        default:
            break;
        }
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::ResumeEndOfFrameWaits(Engine& engine) {
    engine_ = &engine;
    const std::int64_t frame = engine.time().frameCount();
    ++depth_;
    inEndOfFrame_ = true;
    for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
        Entry& e = entries_[i];
        if (!e.frame || e.running) continue;
        if (!OwnerLive(e)) {
            Finish(i);
            continue;
        }
        const RoutineWait& w = e.frame.promise().wait;
        if (w.kind == RoutineWait::Kind::EndOfFrame && w.frame <= frame) Resume(i);
    }
    inEndOfFrame_ = false;
    --depth_;
    if (depth_ == 0) Compact();
}

// Frames are destroyed directly rather than through Finish, so no waiter is resumed. The entries
// move to a local list first, so destructors that look up a routine find none.
void RoutineScheduler::Clear() {
    clearing_ = true;
    // Destroying a frame runs its locals' destructors; whatever they start is refused above.
    auto entries = std::move(entries_);
    entries_.clear();
    for (Entry& e : entries)
        if (e.frame && !e.running) e.frame.destroy();
    ended_ = 0;
    clearing_ = false;
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
    std::size_t i = IndexOf(id);
    return i == entries_.size() ? nullptr : &entries_[i];
}

const RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
    std::size_t i = IndexOf(id);
    return i == entries_.size() ? nullptr : &entries_[i];
}

// Returns entries_.size() for "not found", which includes id 0 and an ended entry not yet
// compacted. With ids 3, 5 and 8, looking up 5 gives 1, while 6 lands on 8, does not match and
// gives 3.
std::size_t RoutineScheduler::IndexOf(std::uint64_t id) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, std::uint64_t v) { return e.id < v; });
    if (id == 0 || it == entries_.end() || it->id != id || !it->frame) return entries_.size();
    return static_cast<std::size_t>(it - entries_.begin());
}

bool RoutineScheduler::OwnerLive(const Entry& e) {
    const Component* c = e.owner.Get();
    // A deactivation ends the routine even when the object was switched on again since.
    return c && c->gameObject().activeInHierarchy() && c->gameObject().deactivationCount() == e.deactivations;
}

void RoutineScheduler::Resume(std::size_t index) {
    Routine::Handle frame = entries_[index].frame;
    entries_[index].running = true;
    // Clears the wait that has just ended, so that it cannot be matched again.
    frame.promise().wait = {};
    ++depth_;
    frame.resume();
    --depth_;
    // The list may have grown (and moved) while the routine ran: look the entry up again.
    Entry& e = entries_[index];
    e.running = false;
    // The error lives in the promise, so it is reported before Finish destroys the frame.
    if (frame.done()) {
        if (frame.promise().error) Report(e, frame.promise().error);
        Finish(index);
    } else if (e.stopRequested || !OwnerLive(e)) {
        Finish(index);
    }
}

void RoutineScheduler::Finish(std::size_t index) {
    Entry& e = entries_[index];
    if (!e.frame) return;
    Routine::Handle frame = e.frame;
    const std::uint64_t id = e.id;
    // Emptied before destroy(), so destructors of the routine's locals already see it as ended and
    // cannot finish it twice. They may also start routines and move the list, which is why the
    // frame and id were copied out of the entry.
    e.frame = {};
    ++ended_;
    ++depth_;
    frame.destroy();
    ResumeWaitersOf(id);
    --depth_;
}

void RoutineScheduler::Report(const Entry& e, const std::exception_ptr& error) const {
    const std::string what = What(error);
    if (const Component* c = e.owner.Get()) Lifecycle::LogFailure(*c, "routine", what.c_str());
    else Log::Error("{} failed in routine: {}", e.type ? e.type->name : std::string("a component"), what);
}

// Waiters go on at once, in start order, not at the next frame step. This can chain: if A awaits B
// and B awaits C, the end of C resumes B, and if B then finishes, its own Finish resumes A.
void RoutineScheduler::ResumeWaitersOf(std::uint64_t id) {
    for (std::size_t j = 0; j < entries_.size(); ++j) {
        Entry& w = entries_[j];
        if (!w.frame || w.running) continue;
        const RoutineWait& wait = w.frame.promise().wait;
        if (wait.kind != RoutineWait::Kind::Routine || wait.target != id) continue;
        if (OwnerLive(w)) Resume(j);
        else Finish(j);
    }
}

// Call only at depth_ 0, since it shifts indices. remove_if keeps the remaining order, which the
// binary search in IndexOf needs.
void RoutineScheduler::Compact() {
    if (ended_ == 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.frame; }),
                   entries_.end());
    ended_ = 0;
}

} // namespace engine
