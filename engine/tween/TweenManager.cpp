#include "engine/tween/TweenManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

constexpr int DEFAULT_TWEEN_CAPACITY = 200;
constexpr int DEFAULT_SEQUENCE_CAPACITY = 50;

std::string Describe(const TweenCore& core) {
    const char* kind = core.kind == TweenCore::Kind::Tween ? "Tween" : "Sequence";
    return core.id.empty() ? std::string(kind) : fmt::format("{} '{}'", kind, core.id);
}

float Sanitize(float dt) { return std::isfinite(dt) && dt > 0 ? dt : 0; }

} // namespace

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

// Slot 0 is never handed out, so a zero key is always empty.
TweenManager::TweenManager() : slots_(1) { SetCapacity(DEFAULT_TWEEN_CAPACITY, DEFAULT_SEQUENCE_CAPACITY); }

void TweenManager::SetCapacity(int tweens, int sequences) {
    if (tweens < 0) throw ArgumentOutOfRange("tweens", "A capacity cannot be negative");
    if (sequences < 0) throw ArgumentOutOfRange("sequences", "A capacity cannot be negative");
    // Never below what is alive right now: the capacity is a promise of room, not a limit.
    tweenCapacity_ = std::max(tweens, liveTweens_);
    sequenceCapacity_ = std::max(sequences, liveSequences_);
    ReserveRoom();
}

void TweenManager::ReserveRoom() {
    std::size_t room = static_cast<std::size_t>(tweenCapacity_) + static_cast<std::size_t>(sequenceCapacity_) + 1;
    slots_.reserve(room);
    order_.reserve(room * 2);  // the ended entries it holds until compacted
}

void TweenManager::Grow(int& capacity, int live, const char* what) {
    if (live < capacity) return;
    int old = capacity;
    capacity = std::max(capacity * 2, live + 1);
    Log::Warning("Tweens: more than {} {} alive at once; capacity raised to {}", old, what, capacity);
    ReserveRoom();
}

TweenKey TweenManager::Add(std::unique_ptr<TweenCore> core) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    core->key = {index, slot.generation};
    core->clock = defaultClock;
    core->ease = defaultEase;
    core->bornFrame = frameClock ? frameClock() : 0;
    slot.core = std::move(core);
    order_.push_back(slot.core->key);
    return slot.core->key;
}

TweenKey TweenManager::CreateTween(std::unique_ptr<ValueTrack> track, float duration) {
    if (!(duration >= 0) || !std::isfinite(duration))
        throw ArgumentOutOfRange("duration", "A tween's duration must be zero or more seconds");
    Grow(tweenCapacity_, liveTweens_, "tweens");
    auto core = std::make_unique<TweenCore>();
    core->kind = TweenCore::Kind::Tween;
    core->duration = duration;
    core->track = std::move(track);
    ++liveTweens_;
    return Add(std::move(core));
}

TweenKey TweenManager::CreateSequence() {
    Grow(sequenceCapacity_, liveSequences_, "sequences");
    auto core = std::make_unique<TweenCore>();
    core->kind = TweenCore::Kind::Sequence;
    ++liveSequences_;
    return Add(std::move(core));
}

TweenCore* TweenManager::Find(TweenKey key) const {
    if (key.index == 0 || key.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[key.index];
    return s.generation == key.generation && s.core && s.core->alive ? s.core.get() : nullptr;
}

void TweenManager::Append(TweenCore& sequence, TweenCore& tween) {
    if (tween.kind != TweenCore::Kind::Tween) throw InvalidOperation("Only a tween can be appended to a sequence");
    if (tween.owner != TweenKey{}) throw InvalidOperation("This tween already belongs to a sequence");
    if (tween.stepped) throw InvalidOperation("A tween that has started running cannot be added to a sequence");
    tween.owner = sequence.key;
    SequenceStep step;
    step.kind = SequenceStep::Kind::Tween;
    step.duration = tween.delay + tween.duration;
    step.tween = tween.key;
    sequence.steps.push_back(std::move(step));
    sequence.duration += tween.delay + tween.duration;
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    ENGINE_ASSERT(busy_ == 0, "the tweens are advanced from inside a tween callback");
    scaledDt = Sanitize(scaledDt);
    unscaledDt = Sanitize(unscaledDt);
    std::int64_t frame = frameClock ? frameClock() : 0;
    ++busy_;
    // Entries made during this walk (by callbacks) lie beyond `n`: they first move next frame,
    // so a tween made in a frame starts counting its time from that frame.
    std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenCore* core = Find(order_[i]);
        if (!core || core->owner != TweenKey{}) continue;
        float dt = core->clock == TweenClock::Scaled ? scaledDt : unscaledDt;
        // Made during this frame, so after this frame's time had passed: it starts now, at its
        // start value, and moves from the next frame on.
        if (frameClock && !core->stepped && core->bornFrame == frame) dt = 0;
        if (core->kind == TweenCore::Kind::Tween) StepTween(*core, dt);
        else StepSequence(*core, dt);
    }
    --busy_;
    SweepIfIdle();
}

template <class F> bool TweenManager::Guard(TweenCore& core, F&& f, const char* what) {
    ++busy_;
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("{} ended by an error in its {}: {}", Describe(core), what, e.what());
        Remove(core);
    } catch (...) {
        Log::Error("{} ended by an unknown error in its {}", Describe(core), what);
        Remove(core);
    }
    --busy_;
    return core.alive;
}

bool TweenManager::Call(TweenCore& core, std::function<void()> callback, const char* what) {
    return callback ? Guard(core, callback, what) : core.alive;
}

bool TweenManager::CallUpdate(TweenCore& t) {
    if (!t.onUpdate) return t.alive;
    // Moved out while it runs, so that it may set a new update callback without destroying itself.
    auto callback = std::move(t.onUpdate);
    t.onUpdate = nullptr;
    bool alive = Guard(t, callback, "update callback");
    if (!t.onUpdate) t.onUpdate = std::move(callback);
    return alive;
}

void TweenManager::StepTween(TweenCore& t, float dt) {
    t.stepped = true;
    if (TargetGone(t)) {
        Remove(t);
        return;
    }
    if (t.delayElapsed < t.delay) {
        t.delayElapsed += dt;
        if (t.delayElapsed < t.delay) return;
        dt = t.delayElapsed - t.delay; // the rest of this frame's time goes to the tween itself
        t.delayElapsed = t.delay;
    }
    if (!t.started) {
        t.started = true;
        if (!Guard(t, [&t] { t.track->Begin(); }, "getter")) return;
    }
    t.elapsed += dt;
    if (t.elapsed >= t.duration) {
        FinishTween(t);
        return;
    }
    float share = t.ease.Evaluate(t.elapsed / t.duration);
    if (!Guard(t, [&t, share] { t.track->Apply(share, t.snapping); }, "setter")) return;
    CallUpdate(t);
}

void TweenManager::FinishTween(TweenCore& t) {
    if (!t.alive) return;
    if (TargetGone(t)) {
        Remove(t);
        return;
    }
    if (!t.started) {
        t.started = true;
        if (!Guard(t, [&t] { t.track->Begin(); }, "getter")) return;
    }
    t.delayElapsed = t.delay;
    t.elapsed = t.duration;
    // A flash curve with an even count ends back on the start value, so ask the curve.
    float share = t.ease.Evaluate(1);
    bool ok = share == 1 ? Guard(t, [&t] { t.track->Finish(t.snapping); }, "setter")
                         : Guard(t, [&t, share] { t.track->Apply(share, t.snapping); }, "setter");
    if (!ok || !CallUpdate(t)) return;
    // Ended before its completion runs: the callback sees it inactive and may start a new one.
    auto onComplete = std::move(t.onComplete);
    Remove(t);
    Call(t, std::move(onComplete), "completion callback");
}

void TweenManager::StepSequence(TweenCore& s, float dt) {
    s.stepped = s.started = true;
    if (TargetGone(s)) {
        Kill(s, false);
        return;
    }
    float remaining = dt;
    while (s.alive && s.stepIndex < s.steps.size()) {
        // Callbacks may append to this sequence: look the step up again after each of them.
        SequenceStep& step = s.steps[s.stepIndex];
        if (step.kind == SequenceStep::Kind::Callback) {
            auto callback = step.callback;
            ++s.stepIndex;
            if (!Call(s, std::move(callback), "callback")) return;
            continue;
        }
        float left = step.duration - step.elapsed;
        float use = std::min(remaining, left);
        step.elapsed += use;
        remaining -= use;
        bool done = use >= left;
        TweenKey nested = step.tween;
        if (step.kind == SequenceStep::Kind::Tween) {
            if (TweenCore* t = Find(nested)) {
                if (done) FinishTween(*t);
                else StepTween(*t, use);
            }
        }
        if (!done) return;
        ++s.stepIndex;
    }
    if (!s.alive) return;
    auto onComplete = std::move(s.onComplete);
    Remove(s);
    Call(s, std::move(onComplete), "completion callback");
}

void TweenManager::FinishSequence(TweenCore& s) {
    while (s.alive && s.stepIndex < s.steps.size()) {
        SequenceStep& step = s.steps[s.stepIndex++];
        if (step.kind == SequenceStep::Kind::Callback) {
            auto callback = step.callback;
            if (!Call(s, std::move(callback), "callback")) return;
        } else if (step.kind == SequenceStep::Kind::Tween) {
            if (TweenCore* t = Find(step.tween)) FinishTween(*t);
        }
    }
    if (!s.alive) return;
    auto onComplete = std::move(s.onComplete);
    Remove(s);
    Call(s, std::move(onComplete), "completion callback");
}

void TweenManager::Kill(TweenCore& core, bool complete) {
    if (!core.alive) return;
    ++busy_;
    if (complete) {
        if (core.kind == TweenCore::Kind::Tween) FinishTween(core);
        else FinishSequence(core);
    }
    Remove(core);
    --busy_;
    SweepIfIdle();
}

void TweenManager::Remove(TweenCore& core) {
    if (!core.alive) return;
    core.alive = false;
    if (core.kind == TweenCore::Kind::Tween) {
        --liveTweens_;
    } else {
        --liveSequences_;
        // A sequence owns its tweens: they end with it.
        for (const SequenceStep& step : core.steps)
            if (TweenCore* t = Find(step.tween)) Remove(*t);
    }
    Slot& slot = slots_[core.key.index];
    if (++slot.generation == 0) slot.generation = 1;
    removed_.push_back(core.key.index);
}

int TweenManager::Kill(std::string_view id, bool complete) {
    if (id.empty()) return 0;
    // Completing one entry may start or end others: decide the victims first.
    std::vector<TweenKey> victims;
    for (const Slot& s : slots_)
        if (s.core && s.core->alive && s.core->id == id) victims.push_back(s.core->key);
    return KillEach(victims, complete);
}

int TweenManager::KillEach(const std::vector<TweenKey>& victims, bool complete) {
    int killed = 0;
    for (TweenKey key : victims) {
        // An earlier kill may have ended a later victim (a completion that kills by id).
        if (TweenCore* c = Find(key)) {
            Kill(*c, complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    std::vector<TweenKey> victims;
    for (TweenKey key : order_)
        if (TweenCore* c = Find(key); c && c->owner == TweenKey{}) victims.push_back(key);
    return KillEach(victims, complete);
}

bool TweenManager::IsTweening(std::string_view id) const {
    if (id.empty()) return false;
    for (const Slot& s : slots_)
        if (s.core && s.core->alive && s.core->id == id) return true;
    return false;
}

void TweenManager::SweepIfIdle() {
    if (busy_ > 0 || removed_.empty()) return;
    for (std::uint32_t index : removed_) {
        slots_[index].core.reset();
        free_.push_back(index);
    }
    staleInOrder_ += removed_.size();
    removed_.clear();
    // Ended entries stay in the order (no key of theirs finds anything) until they are half of
    // it: compacting it on every kill made killing many tweens one by one quadratic.
    if (staleInOrder_ * 2 < order_.size()) return;
    std::erase_if(order_, [this](TweenKey k) { return Find(k) == nullptr; });
    staleInOrder_ = 0;
}

void TweenManager::Reset() {
    ENGINE_ASSERT(busy_ == 0, "the tweens are reset from inside a tween callback");
    // Keep the generations, so a handle from before the reset never finds a later tween.
    free_.clear();
    for (std::uint32_t i = static_cast<std::uint32_t>(slots_.size()) - 1; i > 0; --i) {
        Slot& s = slots_[i];
        if (s.core && s.core->alive && ++s.generation == 0) s.generation = 1;
        s.core.reset();
        free_.push_back(i);
    }
    removed_.clear();
    order_.clear();
    staleInOrder_ = 0;
    liveTweens_ = liveSequences_ = 0;
    defaultEase = EaseCurve::Of(Ease::OutQuad);
    defaultClock = TweenClock::Scaled;
    SetCapacity(DEFAULT_TWEEN_CAPACITY, DEFAULT_SEQUENCE_CAPACITY);
}

} // namespace engine::detail
