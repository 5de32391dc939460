#pragma once
// Sequence: a handle to a queue of waits, calls and tweens played one after another:
//   Sequence::Create().AppendInterval(0.6f).AppendCallback([] { Restart(); });
// Like a tween it first moves in the frame after it was made, and it ends after its last step.
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenClock.h"
#include "engine/tween/TweenManager.h"

#include <functional>
#include <string>

namespace engine {

/// A handle to a sequence. Empty once the sequence has ended or was killed.
class Sequence {
public:
    Sequence() = default;

    /// A new empty sequence on the default clock. An empty sequence completes on its first step.
    static Sequence Create();

    /// Adds `tween` as the next step, for its delay plus duration. The tween must not have run
    /// yet nor belong to another sequence; from now on the sequence drives it (on the sequence's
    /// clock) and its slot keeps its length even if the tween is killed or loses its target.
    Sequence& Append(Tween tween);
    /// Adds a wait of `seconds` (0 or more) as the next step.
    Sequence& AppendInterval(float seconds);
    /// Adds a call as the next step; it runs as soon as the steps before it are done.
    Sequence& AppendCallback(std::function<void()> callback);

    /// Tags the sequence for Tweens::Kill.
    Sequence& SetId(std::string id);
    /// Binds the sequence to an object: once it is destroyed the sequence ends quietly, its
    /// remaining calls are never made.
    Sequence& SetTarget(Ref<Object> target);
    /// The frame time that drives the sequence and its tweens.
    Sequence& SetClock(TweenClock clock);
    /// Called once, after the last step. Replaces an earlier callback.
    Sequence& OnComplete(std::function<void()> callback);

    /// Ends the sequence and its tweens. With `complete`, first runs every remaining step at
    /// once (calls made, tweens at their ends) and the completion callback.
    void Kill(bool complete = false);

    /// True until the sequence has ended.
    bool IsActive() const { return Core() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    /// Total length of the appended steps in seconds; 0 once ended.
    float Duration() const;

    /// The handle's raw key (for tests).
    detail::TweenKey Key() const { return key_; }

private:
    explicit Sequence(detail::TweenKey key) : key_(key) {}
    detail::TweenCore* Core() const;

    detail::TweenKey key_;
};

} // namespace engine
