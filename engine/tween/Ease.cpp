#include "engine/tween/Ease.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2 * PI;

// The three forms of a family built from its In curve: Out mirrors it, InOut runs In on the
// first half and Out on the second.
template <class F> float In(F f, float t) { return f(t); }
template <class F> float Out(F f, float t) { return 1 - f(1 - t); }
template <class F> float InOut(F f, float t) {
    return t < 0.5f ? f(2 * t) / 2 : 1 - f(2 - 2 * t) / 2;
}

float PowerIn(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float ExpoIn(float t) { return t <= 0 ? 0 : std::exp2(10 * t - 10); }
float CircIn(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float SineIn(float t) { return 1 - std::cos(t * PI / 2); }

float BackIn(float t, float s) { return t * t * ((s + 1) * t - s); }

float BounceOut(float t) {
    // Four parabolic hops, each lower than the one before, landing on 1.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic: an oscillation growing as 2^(10(t-1)) that reaches 1 at t = 1. The phase shift makes
// the curve start at 0 for any amplitude of at least 1.
float ElasticIn(float t, float amplitude, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float a = std::max(1.0f, amplitude);
    float shift = period / TWO_PI * std::asin(1 / a);
    return -(a * std::exp2(10 * (t - 1)) * std::sin((t - 1 - shift) * TWO_PI / period));
}

float ElasticOut(float t, float amplitude, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float a = std::max(1.0f, amplitude);
    float shift = period / TWO_PI * std::asin(1 / a);
    return a * std::exp2(-10 * t) * std::sin((t - shift) * TWO_PI / period) + 1;
}

float ElasticInOut(float t, float amplitude, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The two halves run on a doubled time axis, so the period is measured on that axis.
    float a = std::max(1.0f, amplitude);
    float shift = period / TWO_PI * std::asin(1 / a);
    float u = 2 * t - 1;
    float wave = a * std::sin((u - shift) * TWO_PI / period);
    return u < 0 ? -0.5f * std::exp2(10 * u) * wave : 0.5f * std::exp2(-10 * u) * wave + 1;
}

// Flashes: the value runs between 0 and 1 `count` times, each flash shaped by the form; an odd
// count ends on 1, an even one back on 0. The period bends the time axis so the flashes crowd
// towards the start (positive) or the end (negative).
float Flash(Ease form, float t, float count, float period) {
    int n = std::max(1, static_cast<int>(std::lround(count)));
    float p = std::clamp(period, -1.0f, 1.0f);
    float warped = std::pow(t, std::exp2(-p));
    float x = warped * static_cast<float>(n);
    int k = std::min(n - 1, static_cast<int>(std::floor(x)));
    float u = std::clamp(x - static_cast<float>(k), 0.0f, 1.0f);
    auto quad = [](float v) { return v * v; };
    float shaped = form == Ease::InFlash    ? In(quad, u)
                   : form == Ease::OutFlash ? Out(quad, u)
                   : form == Ease::InOutFlash ? InOut(quad, u)
                                              : u;
    return k % 2 == 0 ? shaped : 1 - shaped;
}

static_assert(std::size(EASE_NAMES) == static_cast<std::size_t>(Ease::InOutFlash) + 1);

} // namespace

EaseCurve EaseCurve::Of(Ease ease) {
    switch (ease) {
    case Ease::InElastic: case Ease::OutElastic: case Ease::InOutElastic: return {ease, 1, 0};
    case Ease::Flash: case Ease::InFlash: case Ease::OutFlash: case Ease::InOutFlash: return {ease, 1, 0};
    default: return {ease, DEFAULT_BACK_OVERSHOOT, 0};
    }
}

float EaseCurve::Evaluate(float t) const { return EvaluateEase(ease, t, overshootOrAmplitude, period); }

float EvaluateEase(Ease ease, float t, float p1, float p2) {
    t = std::isnan(t) ? 0 : std::clamp(t, 0.0f, 1.0f);
    auto power = [](int n) { return [n](float v) { return PowerIn(v, n); }; };
    auto back = [p1](float v) { return BackIn(v, p1); };
    float elasticPeriod = p2 > 0 ? p2 : 0.3f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return In(SineIn, t);
    case Ease::OutSine: return Out(SineIn, t);
    case Ease::InOutSine: return InOut(SineIn, t);
    case Ease::InQuad: return In(power(2), t);
    case Ease::OutQuad: return Out(power(2), t);
    case Ease::InOutQuad: return InOut(power(2), t);
    case Ease::InCubic: return In(power(3), t);
    case Ease::OutCubic: return Out(power(3), t);
    case Ease::InOutCubic: return InOut(power(3), t);
    case Ease::InQuart: return In(power(4), t);
    case Ease::OutQuart: return Out(power(4), t);
    case Ease::InOutQuart: return InOut(power(4), t);
    case Ease::InQuint: return In(power(5), t);
    case Ease::OutQuint: return Out(power(5), t);
    case Ease::InOutQuint: return InOut(power(5), t);
    // Expo's In curve is 2^-10 rather than 0 at t = 0: pin the ends so a tween starts and ends
    // exactly on its values.
    case Ease::InExpo: return t >= 1 ? 1 : In(ExpoIn, t);
    case Ease::OutExpo: return t <= 0 ? 0 : Out(ExpoIn, t);
    case Ease::InOutExpo: return t <= 0 ? 0 : t >= 1 ? 1 : InOut(ExpoIn, t);
    case Ease::InCirc: return In(CircIn, t);
    case Ease::OutCirc: return Out(CircIn, t);
    case Ease::InOutCirc: return InOut(CircIn, t);
    case Ease::InBack: return In(back, t);
    case Ease::OutBack: return Out(back, t);
    // The halves of InOutBack run at double speed; a larger overshoot keeps the same pull.
    case Ease::InOutBack: return InOut([p1](float v) { return BackIn(v, p1 * 1.525f); }, t);
    case Ease::InElastic: return ElasticIn(t, p1, elasticPeriod);
    case Ease::OutElastic: return ElasticOut(t, p1, elasticPeriod);
    case Ease::InOutElastic: return ElasticInOut(t, p1, p2 > 0 ? p2 : 0.45f);
    case Ease::InBounce: return 1 - BounceOut(1 - t);
    case Ease::OutBounce: return BounceOut(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
    case Ease::Flash: case Ease::InFlash: case Ease::OutFlash: case Ease::InOutFlash:
        return Flash(ease, t, p1, p2);
    }
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [name, e] : EASE_NAMES)
        if (e == ease) return name;
    return "?";
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [n, e] : EASE_NAMES)
        if (n == name) return e;
    return std::nullopt;
}

} // namespace engine
