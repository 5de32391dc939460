#include "framework/helpers/Maths.h"

#include <algorithm>
#include <cmath>

namespace {

// The step's coefficients, shared by all four forms so that each computes them identically.
struct SpringCoefficients {
    float f, k, kk, inv;
};

// Solves the implicit step once for both results. Damping 1, frequency 10 and dt 0.1 give f = 3, k
// = 10, kk = 1 and inv = 0.25; from rest at 0 with target 1, the new position is 0.25 and the new
// velocity 2.5.
SpringCoefficients Coefficients(float dampingRatio, float angularFrequency, float dt) {
    SpringCoefficients c;
    c.f = ((dt + dt) * dampingRatio) * angularFrequency + 1.0f;
    c.k = (angularFrequency * angularFrequency) * dt;
    c.kk = c.k * dt;
    c.inv = 1.0f / (c.kk + c.f);
    return c;
}

float NextValue(const SpringCoefficients& c, float x, float v, float target, float dt) {
    // At rest on the target the exact result is x, but the rounded products below come out an ulp
    // or so away, and repeated steps let a resting spring creep off its target (by 0.06 units at
    // x = 1234 over 10000 steps). Rest is kept exactly instead.
    if (x == target && v == 0.0f) return x;
    return c.inv * (c.kk * target + (c.f * x + v * dt));
}

float NextVelocity(const SpringCoefficients& c, float x, float v, float target) {
    return c.inv * (v + c.k * (target - x));
}

} // namespace

float Maths::LinearToParabolic(float linear, float height) {
    // Height 2 at progress 0.25 gives 2 - 0.5 = 1.5.
    return (4.0f * height) * linear + ((-4.0f * height) * linear) * linear;
}

float Maths::LinearToParabolicDerivative(float linear, float height) {
    return 4.0f * height + (2.0f * (-4.0f * height)) * linear;
}

float Maths::Map(float a, float b, float Ma, float Mb, float t) {
    // A reversed source range works because both differences change sign: mapping 2.5 from 10..0
    // onto 0..100 gives -7.5 / -10 = 0.75, hence 75.
    return Ma + (Mb - Ma) * std::clamp((t - a) / (b - a), 0.0f, 1.0f);
}

float Maths::MapUnclamped(float a, float b, float Ma, float Mb, float t) {
    return Ma + (Mb - Ma) * ((t - a) / (b - a));
}

void Maths::NumericSpring(float& value, float& velocity, float targetValue, float dampingRatio,
                          float angularFrequency, float dt) {
    // The as_const calls select the returning overload; plain arguments would select this void
    // form again.
    auto [x, v] = NumericSpring(std::as_const(value), std::as_const(velocity), targetValue, dampingRatio,
                                angularFrequency, dt);
    value = x;
    velocity = v;
}

std::pair<float, float> Maths::NumericSpring(const float& value, const float& velocity, float targetValue,
                                             float dampingRatio, float angularFrequency, float dt) {
    SpringCoefficients c = Coefficients(dampingRatio, angularFrequency, dt);
    return {NextValue(c, value, velocity, targetValue, dt), NextVelocity(c, value, velocity, targetValue)};
}

std::pair<engine::Vector3, engine::Vector3> Maths::NumericSpring(
    const engine::Vector3& value, const engine::Vector3& velocity, const engine::Vector3& targetValue,
    float dampingRatio, float angularFrequency, float dt) {
    SpringCoefficients c = Coefficients(dampingRatio, angularFrequency, dt);
    engine::Vector3 x, v;
    for (int i = 0; i < 3; ++i) {
        x[i] = NextValue(c, value[i], velocity[i], targetValue[i], dt);
        v[i] = NextVelocity(c, value[i], velocity[i], targetValue[i]);
    }
    return {x, v};
}

void Maths::NumericSpring(engine::Vector3& value, engine::Vector3& velocity, const engine::Vector3& targetValue,
                          float dampingRatio, float angularFrequency, float dt) {
    auto [x, v] = NumericSpring(std::as_const(value), std::as_const(velocity), targetValue, dampingRatio,
                                angularFrequency, dt);
    value = x;
    velocity = v;
}

// Equal steps of t multiply the result by equal factors: from 2 to 8, the halfway value is 4.
float Maths::Eerp(float a, float b, float t) { return std::pow(a, 1.0f - t) * std::pow(b, t); }

float Maths::PerFrameFraction(float fractionPerFrame, float dt) {
    // Written so that NaN lands on "no movement" too: a broken value must not spread.
    if (!(fractionPerFrame > 0) || !(dt > 0)) return 0;
    if (fractionPerFrame >= 1) return 1;
    return 1 - std::pow(1 - fractionPerFrame, dt * TUNED_FRAME_RATE);
}
