/*
 * Creates value tweens and edits them through a key that is looked up in the TweenManager on every
 * call. Creation stores the getter without reading it; the manager calls it once the delay has
 * passed, then writes eased values through the setter. Changes to a live tween act on its next
 * step, and calls on an ended one fall through without effect.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Errors.h"

#include <cmath>

namespace engine {

using detail::TweenCore;
using detail::TweenManager;

// The typed track hides T behind ValueTrack, so the manager steps numbers, vectors and colours
// through the same Begin, Apply and Finish calls. CreateTween checks the duration and fills in the
// default clock and ease, which chained setters then override.
template <class T> Tween MakeTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    if (!getter) throw ArgumentNull("getter");
    if (!setter) throw ArgumentNull("setter");
    auto track = std::make_unique<detail::TypedTrack<T>>(std::move(getter), std::move(setter), end);
    return Tween(TweenManager::Instance().CreateTween(std::move(track), duration));
}

Tween Tween::To(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
    return MakeTween<float>(std::move(g), std::move(s), end, duration);
}
Tween Tween::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float duration) {
    return MakeTween<Vector2>(std::move(g), std::move(s), end, duration);
}
Tween Tween::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float duration) {
    return MakeTween<Vector3>(std::move(g), std::move(s), end, duration);
}
Tween Tween::To(std::function<Vector4()> g, std::function<void(Vector4)> s, Vector4 end, float duration) {
    return MakeTween<Vector4>(std::move(g), std::move(s), end, duration);
}
Tween Tween::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration) {
    return MakeTween<Color>(std::move(g), std::move(s), end, duration);
}

TweenCore* Tween::Core() const {
    // Look the core up afresh instead of keeping the pointer: the manager destroys an ended core
    // once no callback is running. A reused slot has a new generation, so an old key does not
    // reach its new tween.
    TweenCore* c = TweenManager::Instance().Find(key_);
    return c && c->kind == TweenCore::Kind::Tween ? c : nullptr;
}

Tween& Tween::SetEase(Ease ease) { return SetEase(EaseCurve::Of(ease)); }

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) {
    // Starts from the curve's usual parameters so that the period keeps its default.
    EaseCurve curve = EaseCurve::Of(ease);
    curve.overshootOrAmplitude = overshootOrAmplitude;
    return SetEase(curve);
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) { return SetEase(EaseCurve{ease, amplitude, period}); }

Tween& Tween::SetEase(const EaseCurve& curve) {
    // Elapsed time is kept, so switching curves midway can make the value jump at the next step.
    if (TweenCore* c = Core()) c->ease = curve;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!(seconds >= 0) || !std::isfinite(seconds))
        throw ArgumentOutOfRange("seconds", "A tween's delay must be zero or more seconds");
    // Raising the delay on a running tween pauses it: after 0.1 seconds waited, a new delay of 0.3
    // holds it for 0.2 more without reading the getter again.
    if (TweenCore* c = Core()) c->delay = seconds;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (TweenCore* c = Core()) c->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target) {
    if (TweenCore* c = Core()) {
        c->hasTarget = true;
        c->target = target;
    }
    return *this;
}

Tween& Tween::SetClock(TweenClock clock) {
    // Has no effect on the pace of a tween inside a sequence, which is stepped with the sequence's
    // time.
    if (TweenCore* c = Core()) c->clock = clock;
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (TweenCore* c = Core()) c->snapping = snapping;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    // When set from inside the running update callback, a new one takes over at the next write,
    // while an empty one lets the manager put the old one back.
    if (TweenCore* c = Core()) c->onUpdate = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenCore* c = Core()) TweenManager::Instance().Kill(*c, complete);
}

float Tween::Elapsed() const {
    TweenCore* c = Core();
    return c ? c->elapsed : 0;
}

float Tween::Duration() const {
    TweenCore* c = Core();
    return c ? c->duration : 0;
}

const std::string& Tween::Id() const {
    // Static, so the returned reference stays valid when there is no tween; a reference to a live
    // id lasts only as long as its core.
    static const std::string none;
    TweenCore* c = Core();
    return c ? c->id : none;
}

} // namespace engine
