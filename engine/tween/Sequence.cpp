/*
 * Queues steps on a core owned by the TweenManager, while the handle itself holds just a key.
 * Setters look the core up, change it if it is still alive and return the same handle for
 * chaining. Null or out-of-range arguments throw before that lookup, so they are reported even on
 * an ended sequence.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Errors.h"

#include <cmath>

namespace engine {

using detail::SequenceStep;
using detail::TweenCore;
using detail::TweenManager;

Sequence Sequence::Create() { return Sequence(TweenManager::Instance().CreateSequence()); }

TweenCore* Sequence::Core() const {
    TweenCore* c = TweenManager::Instance().Find(key_);
    return c && c->kind == TweenCore::Kind::Sequence ? c : nullptr;
}

Sequence& Sequence::Append(Tween tween) {
    TweenCore* t = tween.Core();
    if (!t) throw ArgumentNull("tween");
    // The slot's length is fixed here: a delay of 0.1 and a duration of 0.4 make 0.5 seconds, and
    // a later SetDelay on the tween does not stretch it.
    if (TweenCore* s = Core()) TweenManager::Instance().Append(*s, *t);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Written as a negation so that NaN fails too.
    if (!(seconds >= 0) || !std::isfinite(seconds))
        throw ArgumentOutOfRange("seconds", "A wait must be zero or more seconds");
    if (TweenCore* s = Core()) {
        SequenceStep step;
        step.kind = SequenceStep::Kind::Interval;
        step.duration = seconds;
        s->steps.push_back(std::move(step));
        s->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (!callback) throw ArgumentNull("callback");
    if (TweenCore* s = Core()) {
        SequenceStep step;
        step.kind = SequenceStep::Kind::Callback;
        step.callback = std::move(callback);
        // A running callback may append here and reallocate steps; the manager calls a copy and
        // has already advanced stepIndex, so the same walk goes on to the new step.
        s->steps.push_back(std::move(step));
    }
    return *this;
}

Sequence& Sequence::SetId(std::string id) {
    if (TweenCore* s = Core()) s->id = std::move(id);
    return *this;
}

Sequence& Sequence::SetTarget(Ref<Object> target) {
    if (TweenCore* s = Core()) {
        s->hasTarget = true;
        s->target = target;
    }
    return *this;
}

Sequence& Sequence::SetClock(TweenClock clock) {
    if (TweenCore* s = Core()) s->clock = clock;
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    if (TweenCore* s = Core()) s->onComplete = std::move(callback);
    return *this;
}

void Sequence::Kill(bool complete) {
    if (TweenCore* s = Core()) TweenManager::Instance().Kill(*s, complete);
}

float Sequence::Duration() const {
    TweenCore* s = Core();
    return s ? s->duration : 0;
}

} // namespace engine
