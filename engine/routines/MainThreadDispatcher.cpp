#include "engine/routines/MainThreadDispatcher.h"

#include <algorithm>

namespace engine {

bool MainThreadDispatcher::Post(Task::Handle continuation, TimePoint due) {
    if (closed_ || !continuation) return false;
    pending_.push_back({due, nextOrder_++, continuation});
    return true;
}

void MainThreadDispatcher::Dispatch(TimePoint now) {
    if (closed_ || pending_.empty()) return;
    ready_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i].due <= now) ready_.push_back(pending_[i]);
        else pending_[kept++] = pending_[i];
    }
    pending_.resize(kept);
    std::sort(ready_.begin(), ready_.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    std::size_t i = 0;
    for (; i < ready_.size() && !closed_; ++i) detail::ResumeTask(ready_[i].continuation);
    // Closed by one of them (shutdown from inside a task): the rest are destroyed unrun.
    for (; i < ready_.size(); ++i) ready_[i].continuation.destroy();
    ready_.clear();
}

void MainThreadDispatcher::DestroyPending() {
    closed_ = true;
    // Destroying a frame cancels its task; the tasks awaiting it are then destroyed too, since
    // a closed dispatcher takes nothing.
    while (!pending_.empty()) {
        auto pending = std::move(pending_);
        pending_.clear();
        for (Pending& p : pending) p.continuation.destroy();  // destroy() is not const everywhere
    }
}

} // namespace engine
