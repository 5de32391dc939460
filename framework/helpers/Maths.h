#pragma once
// The numeric routines gameplay leans on: jump arcs, range mapping, the implicit spring step and
// exponential interpolation. All in single precision, in the order of operations written here, so
// results match to the last bit wherever they are computed.
#include "engine/core/Math.h"

#include <utility>

/// Pure numeric routines; no state, no engine calls.
class Maths {
public:
    Maths() = delete;

    /// The jump arc 4·h·x·(1 − x): 0 at x = 0 and 1, `height` at x = 0.5. `linear` is progress 0..1.
    static float LinearToParabolic(float linear, float height);
    /// d/dx of LinearToParabolic: 4·h − 8·h·x.
    static float LinearToParabolicDerivative(float linear, float height);

    /// `t` mapped from a..b onto Ma..Mb, the fraction clamped to 0..1 (a may exceed b; b ≠ a).
    static float Map(float a, float b, float Ma, float Mb, float t);
    /// `t` mapped from a..b onto Ma..Mb without clamping (extrapolates; b ≠ a).
    static float MapUnclamped(float a, float b, float Ma, float Mb, float t);

    /// One backward-Euler step of a damped spring towards `targetValue`, updating `value` and
    /// `velocity` in place. Stable for any `dt` (seconds); never overshoots when dampingRatio ≥ 1.
    /// Non-const variables pick this form; pass constants or std::as_const to get the returning one.
    static void NumericSpring(float& value, float& velocity, float targetValue, float dampingRatio,
                              float angularFrequency, float dt);
    /// The same step, returning (new value, new velocity).
    static std::pair<float, float> NumericSpring(const float& value, const float& velocity,
                                                 float targetValue, float dampingRatio,
                                                 float angularFrequency, float dt);
    /// The same step per component, returning (new value, new velocity).
    static std::pair<engine::Vector3, engine::Vector3> NumericSpring(
        const engine::Vector3& value, const engine::Vector3& velocity, const engine::Vector3& targetValue,
        float dampingRatio, float angularFrequency, float dt);
    /// The same step per component, updating `value` and `velocity` in place.
    static void NumericSpring(engine::Vector3& value, engine::Vector3& velocity,
                              const engine::Vector3& targetValue, float dampingRatio,
                              float angularFrequency, float dt);

    /// Exponential interpolation a^(1−t)·b^t: a at 0, b at 1, the geometric mean at 0.5 (a, b > 0).
    static float Eerp(float a, float b, float t);

    /// The frame rate that the per-frame blends and decays of the game were tuned at.
    static constexpr float TUNED_FRAME_RATE = 60;
    /// The share of the way a blend covers in `dt` seconds when it was tuned to cover
    /// `fractionPerFrame` (k) of it once a frame at TUNED_FRAME_RATE: 1 − (1 − k)^(dt · 60), which is
    /// k (to float rounding) for a 60th of a second and the same path in time at any frame rate.
    /// k ≥ 1 is there at once; k ≤ 0 (or NaN) never moves; a `dt` of 0 or less gives 0, so a paused
    /// game holds still. A decay that keeps r of a value each frame keeps
    /// 1 − PerFrameFraction(1 − r, dt) of it over `dt`.
    static float PerFrameFraction(float fractionPerFrame, float dt);
};
