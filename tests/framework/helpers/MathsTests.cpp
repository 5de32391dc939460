/*
 * Pins down the numeric helpers: a parabolic arc, range mapping, geometric interpolation, a damped
 * spring step and a blend fraction that does not depend on the frame rate. Each test passes in the
 * whole state, so no fixture is needed. Spring results are compared bit for bit with the formula
 * written out, then the step is repeated many times to catch drift and overshoot.
 */
#include "framework/helpers/Maths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {

TEST(Maths, ParabolicArcIsZeroAtBothEndsAndPeaksAtHalf) {
    EXPECT_EQ(Maths::LinearToParabolic(0.5f, 2.0f), 2.0f);
    for (float h : {0.5f, 3.0f, 17.25f}) {
        EXPECT_EQ(Maths::LinearToParabolic(0.0f, h), 0.0f) << h;
        EXPECT_EQ(Maths::LinearToParabolic(1.0f, h), 0.0f) << h;
        EXPECT_EQ(Maths::LinearToParabolicDerivative(0.5f, h), 0.0f) << h;
        // A parabola with these zeros and peak h is 4h·t·(1 - t), so it starts with slope 4h: 12
        // for h = 3.
        EXPECT_EQ(Maths::LinearToParabolicDerivative(0.0f, h), 4.0f * h) << h;
    }
}

TEST(Maths, MapClampsToTheTargetRangeAndUnclampedExtrapolates) {
    struct Case {
        float a, b, Ma, Mb, t, clamped, unclamped;
    };
    // In the first row 15 lies 1.5 times along 0..10, giving 250 unclamped and 200 clamped. With a
    // = 10 and b = 0 the same 15 lies at -0.5, giving 50 and 100.
    const Case cases[] = {
        {0, 10, 100, 200, 15, 200, 250},
        {0, 10, 100, 200, -5, 100, 50},
        {0, 10, 100, 200, 5, 150, 150},
        // a above b: still Ma on a's side, Mb on b's side.
        {10, 0, 100, 200, 15, 100, 50},
        {10, 0, 100, 200, -5, 200, 250},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Maths::Map(c.a, c.b, c.Ma, c.Mb, c.t), c.clamped) << c.a << ".." << c.b << " t=" << c.t;
        EXPECT_EQ(Maths::MapUnclamped(c.a, c.b, c.Ma, c.Mb, c.t), c.unclamped) << c.a << ".." << c.b << " t=" << c.t;
    }
}

TEST(Maths, EerpIsGeometric) {
    // 1 · (100 / 1)^0.5 = 10, where a linear blend would give 50.5.
    EXPECT_EQ(Maths::Eerp(1, 100, 0.5f), 10.0f);
    EXPECT_EQ(Maths::Eerp(3, 7, 0), 3.0f);
    EXPECT_EQ(Maths::Eerp(3, 7, 1), 7.0f);
}

TEST(Maths, SpringStepMatchesTheWorkedExampleBitForBit) {
    // ζ = 1, ω = 10, h = 0.02 from rest at 0 towards 1: f = 1.4, k = 2, kk = 0.04, inv = 1/1.44.
    const float h = 0.02f;
    // The grouping matters: float arithmetic is not associative, so another order of the same
    // operations could break the exact comparisons below.
    const float f = ((h + h) * 1.0f) * 10.0f + 1.0f;
    const float k = (10.0f * 10.0f) * h;
    const float kk = k * h;
    const float inv = 1.0f / (kk + f);
    EXPECT_FLOAT_EQ(f, 1.4f);
    EXPECT_FLOAT_EQ(k, 2.0f);
    EXPECT_FLOAT_EQ(kk, 0.04f);

    auto [x, v] = Maths::NumericSpring(0.0f, 0.0f, 1.0f, 1.0f, 10.0f, h);
    EXPECT_EQ(x, inv * (kk * 1.0f + (f * 0.0f + 0.0f * h)));
    EXPECT_EQ(v, inv * (0.0f + k * (1.0f - 0.0f)));
    // By hand: x = 0.04 / 1.44 and v = 2 / 1.44.
    EXPECT_NEAR(x, 0.02778f, 1e-5f);
    EXPECT_NEAR(v, 1.3889f, 1e-4f);

    // The in-place and vector forms compute the very same numbers.
    float xi = 0, vi = 0;
    Maths::NumericSpring(xi, vi, 1.0f, 1.0f, 10.0f, h);
    EXPECT_EQ(xi, x);
    EXPECT_EQ(vi, v);
    engine::Vector3 xv(0, 0.5f, 2), vv(0, -1, 3);
    const engine::Vector3 target(1, 0.25f, -4);
    // as_const picks the overload that returns its result; plain variables would be open to the
    // in-place one.
    auto [xr, vr] = Maths::NumericSpring(std::as_const(xv), std::as_const(vv), target, 1.0f, 10.0f, h);
    Maths::NumericSpring(xv, vv, target, 1.0f, 10.0f, h);
    for (int i = 0; i < 3; ++i) {
        const float x0 = i == 0 ? 0.0f : i == 1 ? 0.5f : 2.0f, v0 = i == 0 ? 0.0f : i == 1 ? -1.0f : 3.0f;
        // Each axis must equal a scalar spring of its own, so the axes do not influence one
        // another.
        auto [sx, sv] = Maths::NumericSpring(x0, v0, target[i], 1.0f, 10.0f, h);
        EXPECT_EQ(xr[i], sx) << i;
        EXPECT_EQ(vr[i], sv) << i;
        EXPECT_EQ(xv[i], sx) << i;
        EXPECT_EQ(vv[i], sv) << i;
    }
}

TEST(Maths, SpringAtRestOnTargetStaysAndZeroStepChangesNothing) {
    // Plain rounding would let these creep away from the target step after step.
    for (float target : {3.5f, 1234.567f, -7.3f}) {
        for (float h : {0.0f, 0.001f, 0.02f, 1.0f, 100.0f}) {
            float x = target, v = 0;
            for (int i = 0; i < 1000; ++i) Maths::NumericSpring(x, v, target, 0.3f, 12.0f, h);
            EXPECT_EQ(x, target) << "h=" << h;
            EXPECT_EQ(v, 0.0f) << "h=" << h;
        }
    }
    engine::Vector3 xv(1234.567f, 3.5f, 0), vv(0);
    Maths::NumericSpring(xv, vv, engine::Vector3(1234.567f, 3.5f, 0), 1.0f, 10.0f, 0.02f);
    EXPECT_EQ(xv, engine::Vector3(1234.567f, 3.5f, 0));
    // With h = 0 the terms k and kk vanish and f and inv are 1, so even a moving spring far from
    // its target keeps its position and speed.
    auto [x, v] = Maths::NumericSpring(-2.0f, 4.0f, 9.0f, 0.3f, 8.0f, 0.0f);
    EXPECT_EQ(x, -2.0f);
    EXPECT_EQ(v, 4.0f);
}

TEST(Maths, CriticallyDampedSpringNeverOvershootsEvenWithHugeSteps) {
    for (float h : {0.02f, 0.5f, 10.0f}) {
        float x = 0, v = 0;
        for (int i = 0; i < 200; ++i) {
            // Even the first step of h = 10 stays below the target: f = 201 and kk = 10000 give x
            // = 10000 / 10201, about 0.98.
            Maths::NumericSpring(x, v, 1.0f, 1.0f, 10.0f, h);
            ASSERT_LE(x, 1.0f) << "h=" << h << " step " << i;
            ASSERT_TRUE(std::isfinite(v));
        }
        EXPECT_NEAR(x, 1.0f, 1e-3f) << h;
    }
}

TEST(Maths, APerFrameFractionCoversTheSameWayInTheSameTimeAtAnyFrameRate) {
    for (float k : {0.03f, 0.1f, 0.5f}) {
        // What the blend did once a frame at 60 frames a second...
        EXPECT_NEAR(Maths::PerFrameFraction(k, 1.0f / 60), k, 1e-6f) << k;
        float tuned = 0;
        for (int i = 0; i < 60; ++i) tuned += (1 - tuned) * k;
        // ...it does over the same second at any other rate, even an uneven one.
        for (int fps : {24, 30, 60, 120, 144, 240}) {
            float x = 0;
            // For k = 0.1 at 30 fps one frame has to do the work of two at 60, so the fraction is
            // 1 - 0.9² = 0.19.
            for (int i = 0; i < fps; ++i) x += (1 - x) * Maths::PerFrameFraction(k, 1.0f / static_cast<float>(fps));
            EXPECT_NEAR(x, tuned, 1e-5f) << "k=" << k << " at " << fps << " fps";
        }
    }
    struct Case {
        float k, dt, fraction;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case edges[] = {
        {1, 1e-4f, 1}, {3, 0.5f, 1},          // all the way at once, however short the frame
        {0, 0.5f, 0}, {-0.2f, 0.5f, 0},       // never moves
        {nan, 0.5f, 0},                       // a broken factor moves nothing rather than spreading
        {0.1f, 0, 0}, {1, 0, 0}, {0.1f, -0.02f, 0},  // a paused (or backwards) clock holds still
    };
    // Exact comparison also catches a NaN that leaks through, since NaN equals nothing. The row
    // with k = 1 and dt = 0 shows that a stopped clock wins over a full blend.
    for (const Case& c : edges) EXPECT_EQ(Maths::PerFrameFraction(c.k, c.dt), c.fraction) << "k=" << c.k << " dt=" << c.dt;
}

} // namespace
