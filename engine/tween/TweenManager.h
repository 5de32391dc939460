#pragma once
// The store behind Tween, Sequence and Tweens: every live tween and sequence of the process,
// advanced in creation order. Callers use those three; this header is for them and for tests.
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenClock.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

/// Slot and generation of a tween or sequence; {0, 0} is none. A stale key finds nothing.
struct TweenKey {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend constexpr bool operator==(TweenKey, TweenKey) = default;
};

/// One entry of a sequence: a wait, a call, or a tween that owns the slot for its delay
/// plus duration (the slot keeps its length even if the tween is killed early).
struct SequenceStep {
    enum class Kind { Interval, Callback, Tween } kind = Kind::Interval;
    float duration = 0;
    float elapsed = 0;
    std::function<void()> callback;
    TweenKey tween;
};

/// A live tween or sequence. Owned by the manager; nobody else keeps a pointer past a call.
struct TweenCore {
    enum class Kind { Tween, Sequence } kind = Kind::Tween;
    TweenKey key;
    bool alive = true;
    bool stepped = false; // advanced at least once (options may no longer move it into a sequence)
    bool started = false; // the delay has passed and the start value was read
    std::string id;
    bool hasTarget = false;
    Ref<Object> target;
    TweenClock clock = TweenClock::Scaled;
    EaseCurve ease;
    bool snapping = false;
    float delay = 0, delayElapsed = 0;
    float duration = 0, elapsed = 0;
    std::function<void()> onComplete, onUpdate;
    std::unique_ptr<ValueTrack> track; // tweens only
    std::vector<SequenceStep> steps;   // sequences only
    std::size_t stepIndex = 0;
    TweenKey owner; // the sequence that drives this tween, if any
    std::int64_t bornFrame = 0; // frame number at creation (when a frame clock is set)
};

class TweenManager {
public:
    /// The process-wide store (one per process, like the object table).
    static TweenManager& Instance();

    /// A new tween of `track` over `duration` seconds with the default ease and clock.
    TweenKey CreateTween(std::unique_ptr<ValueTrack> track, float duration);
    /// A new empty sequence with the default clock.
    TweenKey CreateSequence();
    /// The live entry with this key, or nullptr. Valid for this call only.
    TweenCore* Find(TweenKey key) const;

    /// Moves `tween` (not yet advanced, in no sequence) to the end of `sequence`.
    void Append(TweenCore& sequence, TweenCore& tween);

    /// Advances every live entry that existed when the call began, in creation order. With a
    /// frame clock, entries made during the frame being run take none of its time.
    void Update(float scaledDt, float unscaledDt);
    /// The number of the frame being run; empty for none (see Tweens::SetFrameClock).
    std::function<std::int64_t()> frameClock;
    /// Ends `core`; with `complete` it first jumps to its end and runs its completion.
    void Kill(TweenCore& core, bool complete);
    /// Ends every live entry with this exact id; returns how many. An empty id matches nothing.
    int Kill(std::string_view id, bool complete);
    /// Ends every live entry; returns how many.
    int KillAll(bool complete);
    /// True when a live entry carries this id.
    bool IsTweening(std::string_view id) const;

    EaseCurve defaultEase = EaseCurve::Of(Ease::OutQuad);
    TweenClock defaultClock = TweenClock::Scaled;
    /// Sets both capacities (counts of live tweens and sequences before growth).
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return tweenCapacity_; }
    int SequenceCapacity() const { return sequenceCapacity_; }
    int LiveTweens() const { return liveTweens_; }
    int LiveSequences() const { return liveSequences_; }

    /// Drops everything without callbacks and restores the default settings (tests).
    void Reset();

private:
    /// Kills each of `victims` still alive; returns how many.
    int KillEach(const std::vector<TweenKey>& victims, bool complete);
    TweenManager();
    TweenKey Add(std::unique_ptr<TweenCore> core);
    void Grow(int& capacity, int live, const char* what);
    /// Room in the slots and the order for both capacities.
    void ReserveRoom();
    void StepTween(TweenCore& t, float dt);
    void StepSequence(TweenCore& s, float dt);
    void FinishTween(TweenCore& t);
    void FinishSequence(TweenCore& s);
    void Remove(TweenCore& core);
    /// Runs `f` for `core`; an error is logged and ends `core`. False when `core` ended.
    template <class F> bool Guard(TweenCore& core, F&& f, const char* what);
    /// Guard for a user callback, run from a copy so the callback may replace itself.
    bool Call(TweenCore& core, std::function<void()> callback, const char* what);
    /// Runs the update callback of `t` without copying it every frame.
    bool CallUpdate(TweenCore& t);
    bool TargetGone(const TweenCore& core) const { return core.hasTarget && !core.target; }
    void SweepIfIdle();

    struct Slot {
        std::unique_ptr<TweenCore> core;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> removed_; // ended, freed once no walk or callback is running
    std::vector<TweenKey> order_;        // entries in creation order, ended ones among them
    std::size_t staleInOrder_ = 0;       // ended entries still in order_
    int busy_ = 0;
    int tweenCapacity_ = 0, sequenceCapacity_ = 0;
    int liveTweens_ = 0, liveSequences_ = 0;
};

} // namespace engine::detail
