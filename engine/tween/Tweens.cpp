/*
 * Forwards each static call to the single TweenManager, so settings, capacities and live tweens
 * are shared by every caller in the process and this class holds no state of its own.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
detail::TweenManager& M() { return detail::TweenManager::Instance(); }
} // namespace

int Tweens::Kill(std::string_view id, bool complete) { return M().Kill(id, complete); }
int Tweens::KillAll(bool complete) { return M().KillAll(complete); }
bool Tweens::IsTweening(std::string_view id) { return M().IsTweening(id); }

// EaseCurve::Of turns the enum value into a curve, so both overloads write the same field and the
// later call wins.
void Tweens::SetDefaultEase(Ease ease) { M().defaultEase = EaseCurve::Of(ease); }
void Tweens::SetDefaultEase(const EaseCurve& curve) { M().defaultEase = curve; }
EaseCurve Tweens::DefaultEase() { return M().defaultEase; }
void Tweens::SetDefaultClock(TweenClock clock) { M().defaultClock = clock; }
TweenClock Tweens::DefaultClock() { return M().defaultClock; }

void Tweens::SetCapacity(int tweens, int sequences) { M().SetCapacity(tweens, sequences); }
int Tweens::TweenCapacity() { return M().TweenCapacity(); }
int Tweens::SequenceCapacity() { return M().SequenceCapacity(); }
int Tweens::ActiveTweens() { return M().LiveTweens(); }
int Tweens::ActiveSequences() { return M().LiveSequences(); }

void Tweens::Update(float scaledDt, float unscaledDt) { M().Update(scaledDt, unscaledDt); }
// An empty function unwires the clock; the tween module passes one after Reset, which leaves the
// wiring alone.
void Tweens::SetFrameClock(std::function<std::int64_t()> frameNumber) { M().frameClock = std::move(frameNumber); }
void Tweens::Reset() { M().Reset(); }

} // namespace engine
