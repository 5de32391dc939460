#pragma once
// Tween: a handle to one running change of a value, made with Tween::To and set up by chaining:
//   Tween::To(getter, setter, end, 0.4f).SetEase(Ease::OutBack).SetDelay(0.1f).SetId("x").OnComplete(f);
// The value runs from what the getter reads when the delay has passed to `end`. Tweens advance in
// the frame's tween phase, after every Update; one made during a frame starts in that frame's
// phase and moves from the next frame on (see Tweens::SetFrameClock).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenClock.h"
#include "engine/tween/TweenManager.h"

#include <functional>
#include <string>

namespace engine {

/// A handle to a tween. Empty (every call does nothing) once the tween has ended, completed
/// or was killed; copying the handle does not copy the tween.
class Tween {
public:
    Tween() = default;

    /// A tween of a number from its value at the start to `end` over `duration` seconds (0 or more).
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    /// A tween of a 2-vector.
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
    /// A tween of a 3-vector.
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
    /// A tween of a 4-vector.
    static Tween To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end, float duration);
    /// A tween of a colour, channel by channel.
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

    /// Sets the curve with its usual parameters.
    Tween& SetEase(Ease ease);
    /// Sets the curve with an overshoot (back, flash count) or amplitude (elastic).
    Tween& SetEase(Ease ease, float overshootOrAmplitude);
    /// Sets the curve with an amplitude or overshoot and a period (see EaseCurve).
    Tween& SetEase(Ease ease, float amplitude, float period);
    /// Sets the curve and its parameters at once.
    Tween& SetEase(const EaseCurve& curve);
    /// Seconds to wait before the value starts to change (0 or more; counted on the tween's clock).
    Tween& SetDelay(float seconds);
    /// Tags the tween for Tweens::Kill; ids compare exactly. An empty id is no id.
    Tween& SetId(std::string id);
    /// Binds the tween to an object: once the object is destroyed the tween ends quietly
    /// (no completion, no error) before it would touch it again.
    Tween& SetTarget(Ref<Object> target);
    /// The frame time that drives this tween (the library's default clock unless set).
    Tween& SetClock(TweenClock clock);
    /// Rounds every written number or vector component to a whole unit.
    Tween& SetSnapping(bool snapping);
    /// Called once, after the end value has been written. Replaces an earlier callback.
    Tween& OnComplete(std::function<void()> callback);
    /// Called after every write of the value, the last one included. Replaces an earlier callback.
    Tween& OnUpdate(std::function<void()> callback);

    /// Ends the tween. Without `complete` the value stays where the tween left it; with it the
    /// value jumps to the end and the completion callback runs.
    void Kill(bool complete = false);

    /// True while the tween has not ended (waiting in its delay counts as active).
    bool IsActive() const { return Core() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    /// Seconds of the change that have run (the delay not included); 0 once ended.
    float Elapsed() const;
    /// The length of the change in seconds; 0 once ended.
    float Duration() const;
    /// The tween's id ("" when none or ended).
    const std::string& Id() const;

    /// The handle's raw key (for sequences and tests).
    detail::TweenKey Key() const { return key_; }

private:
    explicit Tween(detail::TweenKey key) : key_(key) {}
    detail::TweenCore* Core() const;
    friend class Sequence;
    template <class T> friend Tween MakeTween(std::function<T()>, std::function<void(T)>, T, float);

    detail::TweenKey key_;
};

} // namespace engine
